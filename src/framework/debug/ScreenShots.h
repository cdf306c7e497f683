#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/sequence/Sequence.h"

class Label;
struct LanguageSource;

struct ScreenshotResolution {
    void Describe(Fields& fields);

    std::string name;
    int width = 900;
    int height = 2000;
};

/// The debug options' tools for store pictures: capturing the screen, and swapping English texts for translations.
class ScreenShots : public Tracked {
public:
    /// Below the working folder.
    static constexpr const char* SCREESHOT_FOLDER_PATH = "Screenshots/";

    void Describe(Fields& fields);

    bool ScreenshotMode() const { return m_screenshotMode; }
    void TakeScreenshot();
    /// Only checks the settings.
    void TakePlatformScreenshots() const;
    void StopPlatformScreenshots();
    static void OpenScreenshotFolder();

    /// For each label, the first term whose English text it shows, or an empty one.
    std::vector<std::string> FindTermsForTextObjects(const std::vector<Ref<Label>>& texts,
                                                     const std::string& language = "") const;
    void TranslateAllTextsByTerms(const std::vector<Ref<Label>>& texts, const std::vector<std::string>& terms) const;

    bool m_screenshotMode = false;
    int m_supersize = 1;
    bool m_antiAlias = true;  ///< Has no effect: the renderer does not multisample.
    bool m_hideUi = false;
    std::string m_screenShotTitle;
    bool m_localiseScreenshot = false;
    std::vector<ScreenshotResolution> m_resolutions;
    std::vector<std::shared_ptr<const LanguageSource>> m_languageSources;  ///< Filled in code.
    bool isScreenshotting = false;
    std::string currentTargetPath;

private:
    Sequence CoTakeScreenshot(std::string folderSuffix, std::string filePrefix);
    std::string FindTerm(const std::string& english) const;
    const std::string* FindTranslation(const std::string& term) const;

    SequenceHandle m_capturing;
};
