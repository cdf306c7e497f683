#!/usr/bin/env bash
# tools/novice-figures.sh FOLDER  Sums up what the novice journeys of `./test long` wrote there, one file a journey, as
#                                 "name value" lines. A journey that never got somewhere counts as never (-1), and so
#                                 does every aim of one that stopped short of its hour: it failed them all. Exits
#                                 with 1, saying which, when the figures miss the aims that docs/testing.md gives.
set -euo pipefail
shopt -s nullglob
files=("${1:?the folder that the novice journeys wrote to}"/*)
((${#files[@]})) || { echo "no novice journey wrote its figures to $1" >&2 && exit 1; }
cat "${files[@]}" | awk '
    {
        delete f
        for (i = 4; i < NF; i += 2) f[$i] = $(i + 1)
        runs += f["runs"]; early += f["early"]; shells += f["shells"]; dead += f["dead_pointers"]; n++
        if (f["prize_price"] > price) price = f["prize_price"]
        gone = f["stopped"] != 0
        stopped += gone
        m = f["first_mission_runs"]; missions[n] = m < 0 || gone ? 1e9 : m
        o = f["minutes_to_open"]; if (o < 0 || gone) never = 1; else if (o > open) open = o
        v = f["minutes_to_volcano"]; if (v < 0 || gone) neverVolcano = 1; else if (v > volcano) volcano = v
        if (f["hold_seconds"] > hold) { hold = f["hold_seconds"]; holdTaps = f["hold_taps"] }
    }
    END {
        # The runs to the first mission in the journey at four fifths of the way from the best, as the 16th of 20.
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && missions[j - 1] > missions[j]; j--) { t = missions[j]; missions[j] = missions[j - 1]; missions[j - 1] = t }
        k = int((n * 16 + 19) / 20)
        printf "novice_journeys %d\n", n
        printf "novice_stopped_journeys %d\n", stopped
        if (missions[k] >= 1e9) print "novice_first_mission_runs never"; else printf "novice_first_mission_runs %d\n", missions[k]
        if (never) print "novice_minutes_to_shop never"; else printf "novice_minutes_to_shop %.1f\n", open
        if (neverVolcano) print "novice_minutes_to_volcano never"; else printf "novice_minutes_to_volcano %.1f\n", volcano
        printf "novice_early_deaths_percent %.1f\n", runs ? 100 * early / runs : 0
        printf "novice_dead_pointers %d\n", dead
        # What a run pays, against the price of a play of the prize volcano.
        printf "novice_shells_per_run %.1f\n", runs ? shells / runs : 0
        # How many such runs pay for a play of the volcano, or for the large daily special of the shop at its price.
        perPlay = shells ? price * runs / shells : 0
        printf "novice_runs_per_prize_play %.1f\n", perPlay
        # The longest that the home held a player on a return before it waited for them, in any journey, and its taps.
        printf "novice_longest_home_hold_seconds %.0f\n", hold
        printf "novice_longest_home_hold_taps %d\n", holdTaps
        # The aims that the balance of the game is held to.
        missed = ""
        if (stopped > 0) missed = missed "\n  journeys that stopped short of their hour: " stopped
        if (missions[k] > 3) missed = missed "\n  the first mission took more than 3 runs in the journey four fifths of the way from the best"
        if (never || open > 15) missed = missed "\n  the collection, the shop and the volcano were not all open within 15 minutes in every journey"
        if (neverVolcano || volcano > 10) missed = missed "\n  the volcano was not played within 10 minutes in every journey"
        if (runs && 100 * early / runs > 10) missed = missed "\n  more than 10 % of the runs ended within 10 s"
        if (dead > 0) missed = missed "\n  pointers at something that did not answer: " dead
        if (perPlay < 5 || perPlay > 8) missed = missed "\n  a play of the volcano takes fewer than 5 or more than 8 runs to pay for"
        if (missed != "") {
            printf "the novice journeys miss their aims:%s\n", missed > "/dev/stderr"
            exit 1
        }
    }'
