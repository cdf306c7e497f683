/*
 * Takes a picture of the screen in a sequence spread over frames and writes it as a PNG with the
 * local time in its name. TakeScreenshot starts the sequence and keeps its handle,
 * StopPlatformScreenshots stops it through that handle, and Staging undoes the changes to the
 * screen. Separate methods turn English label texts into terms and write the current language's
 * texts back, both using m_languageSources.
 */
#include "framework/debug/ScreenShots.h"

#include <algorithm>

#include "engine/canvas/graphics/Label.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Scheduler.h"
#include "engine/text/Localisation.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"

namespace {

/// Sets the screen up for a capture, and puts it back even if the capture is stopped half-way.
class Staging {
public:
    // The member initialisers store the old size before this body runs: 900 by 2000 with supersize
    // 2 becomes 1800 by 4000. Values of 1 or less leave the size alone.
    Staging(int supersize, bool hideUi) {
        if (supersize > 1) Screen::SetResolution(m_width * supersize, m_height * supersize);
        if (hideUi && GameOrvex::InstanceOrvex() && GameOrvex::OrvexUI()) {
            m_hidden = GameOrvex::Toolkit().UIObject(*GameOrvex::OrvexUI());
        }
        if (m_hidden) m_hidden->SetLocalScale(0.0f);
    }
    ~Staging() {
        if (Screen::Width() != m_width) Screen::SetResolution(m_width, m_height);
        // Goes back to 1, not to a remembered scale, so the interface is expected to be at scale 1
        // before a capture.
        if (m_hidden) m_hidden->SetLocalScale(1.0f);
    }

private:
    int m_width = Screen::Width();
    int m_height = Screen::Height();
    Ref<SceneObject> m_hidden;
};

}  // namespace

void ScreenshotResolution::Describe(Fields& fields) {
    fields("name", name);
    fields("width", width);
    fields("height", height);
}

// Covers the settings only; the language sources, the capture handle, isScreenshotting and the
// last path are left to code.
void ScreenShots::Describe(Fields& fields) {
    fields("m_screenshotMode", m_screenshotMode);
    fields("m_supersize", m_supersize);
    fields("m_antiAlias", m_antiAlias);
    fields("m_hideUi", m_hideUi);
    fields("m_screenShotTitle", m_screenShotTitle);
    fields("m_localiseScreenshot", m_localiseScreenshot);
    fields("m_resolutions", m_resolutions);
}

void ScreenShots::TakeScreenshot() {
    // Ignoring calls during a capture keeps two Stagings from overlapping: the second would take
    // the enlarged size for the original.
    if (!m_capturing.IsRunning()) m_capturing = Scheduler::Run(CoTakeScreenshot("", ""));
}

// The strings are taken by value because the sequence outlives the call; references to the
// caller's temporaries would dangle after the first wait.
Sequence ScreenShots::CoTakeScreenshot(std::string folderSuffix, std::string filePrefix) {
    const Staging staging(m_supersize, m_hideUi);
    // The waits let a frame be drawn with the new size and hidden interface before the capture.
    co_await NextFrame();
    co_await EndOfFrame();

    const std::filesystem::path folder = SCREESHOT_FOLDER_PATH + folderSuffix;
    std::filesystem::create_directories(folder);
    if (!filePrefix.empty()) filePrefix += "_";
    currentTargetPath = folder / (filePrefix + WallClock::LocalNow().ToString("Screenshot_%d-%m-%Y-%H-%M-%S.png"));
    if (Screen::Capture().SavePng(currentTargetPath)) {
        Logging::LogIfDebug("Screenshot saved to {}", std::filesystem::absolute(currentTargetPath).string());
    } else {
        Logging::LogError("Screenshot: could not write {}", currentTargetPath);
    }
}

void ScreenShots::TakePlatformScreenshots() const {
    // Reports one problem at most: a missing language source hides an empty resolution list.
    if (m_localiseScreenshot && m_languageSources.empty()) {
        Log::Error("Screenshot: Can't localise screenshot with no language source.");
    } else if (m_resolutions.empty()) {
        Log::Error("Screenshot: No Resolutions listed for multi-screenshot");
    }
}

void ScreenShots::StopPlatformScreenshots() {
    if (std::exchange(isScreenshotting, false)) Log::Info("Screenshot: STOPPED multi-screenshot");
    m_capturing.Stop();
}

void ScreenShots::OpenScreenshotFolder() { Platform::Links().OpenFolder(SCREESHOT_FOLDER_PATH); }

std::vector<std::string> ScreenShots::FindTermsForTextObjects(const std::vector<Ref<Label>>& texts,
                                                              const std::string&) const {
    std::vector<std::string> terms;
    terms.reserve(texts.size());
    for (const Ref<Label>& text : texts) terms.push_back(FindTerm(text->Text()));
    return terms;
}

void ScreenShots::TranslateAllTextsByTerms(const std::vector<Ref<Label>>& texts,
                                           const std::vector<std::string>& terms) const {
    // Pairs label and term by index, and stops at the shorter list.
    for (size_t i = 0; i < std::min(texts.size(), terms.size()); ++i) {
        if (terms[i].empty()) continue;
        if (const std::string* translation = FindTranslation(terms[i])) {
            texts[i]->SetText(*translation);
        } else {
            Log::Error("SCREENSHOT: Failed to translate {}", terms[i]);
        }
    }
}

// Sources are searched in order and the first match wins, even if another term has the same
// English text.
std::string ScreenShots::FindTerm(const std::string& english) const {
    for (const auto& source : m_languageSources) {
        const auto language = source->languages.find(Localisation::FALLBACK_LANGUAGE);
        if (language == source->languages.end()) continue;
        for (const auto& [term, text] : language->second) {
            if (text == english) return term;
        }
    }
    return "";
}

// The pointer leads into a source's map, so it must not outlive that source; null means no
// translation was found.
const std::string* ScreenShots::FindTranslation(const std::string& term) const {
    for (const auto& source : m_languageSources) {
        const auto language = source->languages.find(Localisation::LanguageCode());
        if (language == source->languages.end()) continue;
        if (const auto found = language->second.find(term); found != language->second.end()) return &found->second;
    }
    return nullptr;
}
