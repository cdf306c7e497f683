/*
 * Bakes each SVG drawing below the video folder into a silent Theora film, and a separate sound
 * clip where the drawing names one. Each file becomes a queued job that reads the drawing's size
 * and length from its root element. For every frame the job fills in the expressions in braces for
 * that moment, draws the result and encodes it. The film goes through the cache, under a key made
 * of VERSION and the drawing's text.
 */
#include <fmt/format.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <pugixml.hpp>
#include <sstream>

#include "bake/Cache.h"
#include "bake/OggWriter.h"
#include "bake/Stages.h"
#include "bake/art/Picture.h"
#include "bake/sound/SoundStage.h"

namespace {

/// Raise this when the same film should now bake differently.
constexpr const char* VERSION = "video 1\n";
// The cache key holds neither this nor QUALITY, so a change to either needs a new VERSION too.
constexpr int FRAME_RATE = 24;
constexpr int QUALITY = 50;  ///< Of 63.

// Theora codes blocks of 16 pixels, so both sides must be multiples of 16 here, where the frame
// and the picture are the same size.
struct Film {
    std::string svg;
    int width;
    int height;
    int frames;
};

/// "0:10 2:50" eases from 10 at the start to 50 after two seconds; "~ middle swing period [phase]" sways.
double Evaluate(std::string expression, double time) {
    const bool sways = expression.starts_with('~');
    std::ranges::replace(expression, ':', ' ');
    std::istringstream in(expression.substr(sways));
    std::vector<double> numbers{std::istream_iterator<double>(in), {}};
    if (sways && numbers.size() == 3) numbers.push_back(0);
    // Stopping short of the end means that something was not a number. Keys come in pairs of time
    // and value, and at least two pairs are needed.
    if (!in.eof() || numbers.size() < 4 || numbers.size() % 2) throw std::runtime_error("cannot animate " + expression);

    // The phase counts in whole swings. "~ 100 20 4" gives 100 at the start and 120 after one
    // second.
    if (sways) return numbers[0] + numbers[1] * std::sin(2 * std::numbers::pi * (time / numbers[2] + numbers[3]));
    size_t key = 0;
    while (key + 4 < numbers.size() && time >= numbers[key + 2]) key += 2;
    // The clamp holds the first value before the first key and the last value after the last.
    const double part = std::clamp((time - numbers[key]) / (numbers[key + 2] - numbers[key]), 0.0, 1.0);
    // Smoothstep, which starts and stops gently. For "0:10 2:50" at 0.5 s, the part is 0.25, eased
    // to 0.156, which gives 16.25.
    return std::lerp(numbers[key + 1], numbers[key + 3], part * part * (3 - 2 * part));
}

/// The drawing with each {expression} replaced by its value.
std::string StillAt(const std::string& svg, double time) {
    std::string still;
    size_t done = 0;
    // Every brace opens an expression, so a drawing cannot hold braces for other uses, such as a
    // style sheet.
    for (size_t open; (open = svg.find('{', done)) != std::string::npos;) {
        const size_t close = svg.find('}', open);
        if (close == std::string::npos) throw std::runtime_error("a { is never closed");
        still += svg.substr(done, open - done);
        still += fmt::format("{:.3f}", Evaluate(svg.substr(open + 1, close - open - 1), time));
        done = close + 1;
    }
    return still + svg.substr(done);
}

/// To BT.601 planes, with colour at full resolution.
void EncodeFrame(th_enc_ctx* encoder, const Picture& picture) {
    const size_t count = picture.pixels.size();
    std::vector<unsigned char> planes(3 * count);
    for (size_t i = 0; i < count; ++i) {
        // Red is in the lowest byte; the top byte is ignored.
        const int r = picture.pixels[i] & 0xff, g = picture.pixels[i] >> 8 & 0xff, b = picture.pixels[i] >> 16 & 0xff;
        // Limited range: black gives 16 and white 235. In the two colour planes the weights add up
        // to zero, so every grey gives 128.
        planes[i] = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
        planes[count + i] = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
        planes[2 * count + i] = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
    }
    th_ycbcr_buffer buffer;
    for (int i = 0; i < 3; ++i) buffer[i] = {picture.width, picture.height, picture.width, &planes[i * count]};
    if (th_encode_ycbcr_in(encoder, buffer) != 0) throw std::runtime_error("cannot encode a frame");
}

void Encode(const Film& film, const fs::path& file) {
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = film.width;
    info.frame_height = info.pic_height = film.height;
    info.fps_numerator = FRAME_RATE;
    info.fps_denominator = info.aspect_numerator = info.aspect_denominator = 1;
    // Must agree with EncodeFrame, which fills all three planes at full size.
    info.pixel_fmt = TH_PF_444;
    info.quality = QUALITY;
    const std::unique_ptr<th_enc_ctx, void (*)(th_enc_ctx*)> encoder(th_encode_alloc(&info), th_encode_free);
    if (!encoder || film.frames <= 0) throw std::runtime_error("it needs data-seconds and sides that 16 divides");

    OggWriter ogg;
    ogg_packet packet;
    th_comment comment;
    th_comment_init(&comment);
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0) ogg.AddHeader(packet);
    for (int frame = 0; frame < film.frames; ++frame) {
        // Time comes from the frame number rather than a running sum, so rounding errors cannot
        // pile up.
        const std::string still = StillAt(film.svg, double(frame) / FRAME_RATE);
        EncodeFrame(encoder.get(), Picture::FromSvg(still, film.width, film.height));
        while (th_encode_packetout(encoder.get(), frame + 1 == film.frames, &packet) > 0) ogg.Add(packet);
    }
    ogg.Save(file);
}

void BakeVideo(Bakery& bakery, const fs::path& file) {
    const fs::path origin = "video" / file;
    const std::string svg = Files::Read(bakery.Source() / origin);
    pugi::xml_document document;
    // Parsed only for the root's attributes, but the whole drawing must be well-formed XML even
    // before its expressions are filled in.
    if (const auto parsed = document.load_string(svg.c_str()); !parsed) throw std::runtime_error(parsed.description());
    const pugi::xml_node root = document.child("svg");
    // The fraction of a frame is dropped: 2.52 seconds make 60 frames. A missing length gives 0,
    // which Encode refuses.
    const Film film{svg, root.attribute("width").as_int(), root.attribute("height").as_int(),
                    int(root.attribute("data-seconds").as_double() * FRAME_RATE)};

    const auto encode = [&](const fs::path& draft) { Encode(film, draft / "film.ogv"); };
    Json entry = {{"file", bakery.PutCached("video", Cache::Get(VERSION + svg, encode) / "film.ogv")},
                  {"size", {film.width, film.height}},
                  {"frames", film.frames},
                  {"rate", FRAME_RATE}};
    if (const pugi::xml_attribute sound = root.attribute("data-sound")) {
        entry["sound"] = Files::WithoutExtension(origin);
        BakeClip(bakery, entry["sound"], {.layers = sound.value(), .volume = 0.7f, .room = 0.5f}, origin);
    }
    bakery.Add("video", Files::WithoutExtension(file), std::move(entry), origin);
}

}  // namespace

void Stages::Video(Bakery& bakery) {
    for (const fs::path& file : Files::Below(bakery.Source() / "video")) {
        // The path is copied into the job because the loop variable is gone once the loop moves
        // on; the bakery is only referred to and must outlive the job.
        bakery.Queue("video" / file, [&bakery, file] { BakeVideo(bakery, file); });
    }
}
