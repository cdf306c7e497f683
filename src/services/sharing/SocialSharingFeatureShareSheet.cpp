/*
 * Sends pictures and texts to the platform's share sheet. Both picture routes end in the same
 * call: a file is read, decoded, and encoded again as PNG by the overload that takes a bitmap. A
 * share that fails is only logged, while a file that cannot be read or decoded throws, so a caller
 * that passes a path must expect exceptions.
 */
#include "services/sharing/SocialSharingFeatureShareSheet.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/Bitmap.h"
#include "framework/diagnostics/Logging.h"
#include "platform/device/ShareSheet.h"

void SocialSharingFeatureShareSheet::ShareScreenie(const std::string& text, const Bitmap& image) {
    const std::vector<uint8_t> png = image.EncodePng();
    if (!ShareSheet::Share("", "", text, png))
        Logging::LogError("SocialSharingFeature: the picture could not be shared");
}

void SocialSharingFeatureShareSheet::ShareScreenie(const std::string& text, const std::filesystem::path& imageFile) {
    // Binary mode matters: text mode on Windows translates line endings and would damage the PNG
    // data.
    std::ifstream in(imageFile, std::ios::binary);
    if (!in) throw std::runtime_error("SocialSharingFeature: cannot read " + imageFile.filename().string());
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Decoding proves that the file is a picture before the share sheet is involved.
    const std::optional<Bitmap> image = Bitmap::DecodePng(bytes);
    if (!image) throw std::runtime_error("SocialSharingFeature: " + imageFile.filename().string() + " is no picture");
    ShareScreenie(text, *image);
    Logging::LogIfDebug("SocialSharingFeature: Sharing a screenie on Android Platform via a path to an image");
}

void SocialSharingFeatureShareSheet::ShareInstagram(const std::string&, const Bitmap&) {
    throw std::logic_error("SocialSharingFeature: sharing to Instagram is not implemented");
}

void SocialSharingFeatureShareSheet::ShareText(const std::string& subject, const std::string& title,
                                               const std::string& text) {
    if (!ShareSheet::Share(subject, title, text))
        Logging::LogError("SocialSharingFeature: the text could not be shared");
}
