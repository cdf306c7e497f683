/*
 * Declares the sharing calls that a platform subclass has to supply, for a picture in memory, a
 * picture file or plain text. There are no settings to load and nothing to set up.
 */
#pragma once

#include <filesystem>
#include <string>

#include "framework/host/GameFeature.h"

// Bitmap is only taken by reference here, so its header is not needed.
class Bitmap;

/// Hands a picture or a text to the platform's share sheet.
class SocialSharingFeature : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool LoadSettings() override { return true; }
    void Init() override {}

    virtual void ShareScreenie(const std::string& text, const Bitmap& image) = 0;
    virtual void ShareScreenie(const std::string& text, const std::filesystem::path& imageFile) = 0;
    virtual void ShareInstagram(const std::string& text, const Bitmap& image) = 0;
    virtual void ShareText(const std::string& subject, const std::string& title, const std::string& text) = 0;

protected:
    int m_screenieNum = 0;
};
