/*
 * Collects the facts support needs: a small record of player, game and device, and separately a
 * packed copy of the saved data. Gather fills the record from the host's services, while
 * GatherSaveData asks the features for their entries through a broadcast. The support log is one
 * shared object.
 */
#include "live/central/SupportDataLite.h"

#include "engine/core/Fields.h"
#include "engine/core/ResetHook.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameQueryKeys.h"
#include "framework/host/GameSettings.h"
#include "framework/io/encoding/EncodingUtils.h"
#include "framework/player/UserInfo.h"
#include "platform/Platform.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(SupportDataLite);

void SupportDataLite::Describe(Fields& fields) {
    fields("uid", uid);
    fields("leaugeId", leaugeId);
    fields("extraDataKey", extraDataKey);
    fields("title", title);
    fields("sku", sku);
    fields("version", version);
    fields("language", language);
    fields("device", device);
    fields("os", os);
    fields("systemTime", systemTime);
}

// Leaves extraDataKey alone, so whoever knows that key has to set it.
void SupportDataLite::Gather() {
    GameOrvex& host = *GameOrvex::InstanceOrvex();
    title = GameOrvex::GameSettings().GameId();
    language = StringTable::GetLanguageCode();
    version = host.CompleteVersionId();
    device = Platform::Device().Model();
    os = Platform::Device().OperatingSystem();
    uid = GameOrvex::UserInfo().GetUserId();
    sku = GameOrvex::Sku;
    leaugeId = GameOrvex::FeatureManager().QueryCustomGameData<std::string>(GameQueryKeys::Leagues::LeagueId, "");
    systemTime = ExtensionsTime::ToJsMillis(WallClock::LocalNow());
}

std::string SupportDataLite::GatherSaveData() {
    GatherSaveDataArgs args;
    // The features put their entries into args during this call, so they must do it before it
    // returns.
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnSupportSaveDataGather, nullptr,
                                                          args);
    std::string text = "{";
    for (const auto& [key, json] : args.entries) {
        text += '"';
        text += key;
        text += "\": ";
        // Keys and values are inserted as they stand, so each entry must bring a complete JSON
        // value; a plain string needs its own quotes.
        text += json;
        text += ',';
    }
    // Drops the comma after the last entry. Without entries the text is just "{", and the size
    // check keeps that brace, giving "{}".
    if (text.size() > 1) text.pop_back();
    text += "}";
    return EncodingUtils::CompressJsonToBase64(text);
}

namespace {

SupportLogging s_logging;
// Assigns a fresh log to the same object, so references handed out by Logging stay valid across a
// reset.
const ResetHook s_reset([] { s_logging = SupportLogging(); });

}  // namespace

SupportLogging& SupportDataLite::Logging() { return s_logging; }
