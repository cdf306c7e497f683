#!/usr/bin/env bash
# tools/fresh-root.sh FOLDER [COMMAND]  Proves that packages.txt is all a clean Debian needs: makes a minimal
# Debian root in FOLDER with debootstrap, adds a user who is not root (with sudo, as a desktop user would have),
# clones this repository into their home, and runs COMMAND there as them (by default `./run --build-only && ./test`).
# Needs root, debootstrap and a network mirror; FOLDER is made if missing and is reused when it already holds a root.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,5s/^# //p' "$0"; exit 2; }
((EUID == 0)) || { echo "fresh-root.sh needs root, to make the Debian root" >&2; exit 2; }
root=$(readlink -f "$1")
command=${2:-"./run --build-only && ./test"}
project=$(dirname "$(dirname "$(readlink -f "$0")")")
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
    mkdir -p "$root"
    debootstrap --variant=minbase "$suite" "$root" "$mirror"
    printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" >"$root/etc/apt/sources.list"
fi

mounts=(proc sys dev dev/pts)
cleanup() { for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "$root/${mounts[i]}" 2>/dev/null || true; done; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t devpts devpts "$root/dev/pts" 2>/dev/null || true
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Only what any Debian desktop has: sudo for the user, git to fetch the project, certificates for the mirror.
chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo git ca-certificates'
chroot "$root" sh -c 'id player >/dev/null 2>&1 || useradd -m -s /bin/bash player'
echo 'player ALL=(ALL) NOPASSWD:ALL' >"$root/etc/sudoers.d/player"

rm -rf "$root/home/player/pelluna"
git clone -q --no-hardlinks "$project" "$root/home/player/pelluna"
chroot "$root" chown -R player:player /home/player/pelluna
chroot "$root" su - player -c "cd pelluna && $command"
