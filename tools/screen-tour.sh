#!/usr/bin/env bash
# tools/screen-tour.sh [LANGUAGE] [WxH...]  Plays the journeys that between them show every screen (home, collection,
# cards, achievements, album, league, shop, options, run, pause, results, prize machine, minigame results, event panel
# and calendar, gifts, clam, dialogs) in one language, by default on the phone's 9:16, 9:20 and landscape screens, and
# leaves their screenshots in build/shots/tour/LANGUAGE-WxH. Labels that show a term or an empty insertion fail.
set -euo pipefail
cd "$(dirname "$(dirname "$(readlink -f "$0")")")"
language=${1:-en}
shift || true
displays=("$@")
((${#displays[@]})) || displays=(540x960 540x1200 960x540)

journeys=(
    'HomeStateJourney.GoLaunchesTheSelectedFishUpOutOfTheAquariumIntoARun'
    'HomeFishJourney.TheWholeCollectionSwimsAtHomeAndEachSetLinesUpOnItsOwnConstellation'
    'ClamJourney.AClamWithSomethingToSayShowsItsBubble'
    'CollectionJourney.ADecorationDraggedUpOutOfTheStripSnapsToASlotOfItsSize'
    'CardsJourney.ATappedFishInTheFishPageShowsItsCardWithItsAncestor'
    'AchievementJourney.ACompletionShowsOneToastAndItsPrizeIsClaimedOnce'
    'ProfileJourney.TheAlbumShowsAZonesPhotoAfterARelaunchAndDeletesIt'
    'LeagueJourney.SigningUpWithANameAndFlagShowsTheTable'
    'ShopJourney.TheFirstVisitDealsTheSpecials'
    'ShopJourney.APackIsBoughtOnlyOnceThePlayerSaysSoInItsDialog'
    'OptionsJourney.TheOptionsOpenOverTheHomeAndCloseBackToIt'
    'RunJourney.ANormalRunCrossesZonesGetsHarder'
    'RunJourney.PauseStopsTheWorldAndQuittingEndsTheRunWithResults'
    'RunJourney.QuickStarsBuildAComboThatPays'
    'PrizeJourney.ACardGrantsExactlyItsPrizeOnce'
    'StackJourney.WellTimedDropsKeepTheWidthAndAMissEndsTheGame'
    'EventPanelJourney.TheEventPanelSellsAnEventVolcanoPlayForTokens'
    'EventCalendarJourney.TheCalendarListsItsMonthsAndAnAddedEntryKeepsItsTick'
    'GiftJourney.TheSenderIsPaidForEachClaimInOrderAndGetsALetterForAFish'
    'UiKitJourney.DialogsWaitForTheBlockerComeOneAtATime'
)
status=0
for display in "${displays[@]}"; do
    echo "== $language $display: build/shots/tour/$language-$display"
    JOURNEY_LANGUAGE=$language JOURNEY_DISPLAY=$display ./test "${journeys[@]}" || status=1
done
exit $status
