#pragma once

#include "services/sharing/SocialSharingFeature.h"

/// Sharing through the platform's share sheet; a picture goes as "Image.png".
class SocialSharingFeatureShareSheet : public SocialSharingFeature {
public:
    using SocialSharingFeature::SocialSharingFeature;

    void ShareScreenie(const std::string& text, const Bitmap& image) override;
    /// Throws the file's error when it cannot be read as a picture.
    void ShareScreenie(const std::string& text, const std::filesystem::path& imageFile) override;
    /// Throws: there is no such sharing here.
    void ShareInstagram(const std::string& text, const Bitmap& image) override;
    void ShareText(const std::string& subject, const std::string& title, const std::string& text) override;
};
