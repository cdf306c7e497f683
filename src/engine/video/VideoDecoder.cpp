/*
 * Unpacks Theora packets from Ogg pages in memory and turns decoded pictures into RGBA. The
 * constructor hands over all the bytes and reads the headers, `AdvanceTo` feeds picture packets to
 * the decoder in order, and `Picture` converts what was decoded last. The position only moves
 * forward, so starting again takes a new decoder.
 */
#include "engine/video/VideoDecoder.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

struct VideoDecoder::State {
    State() {
        ogg_sync_init(&sync);
        ogg_stream_init(&stream, 0);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    State(const State&) = delete;
    ~State() {
        th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    /// Makes `packet` the next one, without taking it from the stream.
    bool Peek() {
        while (ogg_stream_packetpeek(&stream, &packet) != 1) {
            ogg_page page;
            if (ogg_sync_pageout(&sync, &page) != 1) return false;
            // The stream was set up with serial number 0 and must take on that of the file, or
            // `ogg_stream_pagein` would refuse its pages.
            if (ogg_page_bos(&page)) ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
            ogg_stream_pagein(&stream, &page);
        }
        return true;
    }
    void Take() { ogg_stream_packetout(&stream, nullptr); }

    ogg_sync_state sync;
    ogg_stream_state stream;
    ogg_packet packet{};
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
};

VideoDecoder::VideoDecoder(std::string_view ogg) : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    std::ranges::copy(ogg, ogg_sync_buffer(&state.sync, long(ogg.size())));
    ogg_sync_wrote(&state.sync, long(ogg.size()));
    // The first packet that is no header is already picture 0. It is only peeked at, so it stays
    // in the stream for `AdvanceTo`.
    while (state.Peek() && th_decode_headerin(&state.info, &state.comment, &state.setup, &state.packet) > 0) {
        state.Take();
    }
    state.decoder = th_decode_alloc(&state.info, state.setup);
    if (!state.decoder) throw std::runtime_error("not a Theora film");
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::AdvanceTo(int frame) {
    bool changed = false;
    // `m_decoded` is the number of the next picture. After picture 0, `AdvanceTo(3)` decodes 1, 2
    // and 3, since pictures build on earlier ones.
    for (; m_decoded <= frame && m_state->Peek(); ++m_decoded) {
        // A packet that repeats the last picture gives a result other than 0: it counts as a frame
        // but not as a change.
        changed |= th_decode_packetin(m_state->decoder, &m_state->packet, nullptr) == 0;
        m_state->Take();
    }
    return changed;
}

Bitmap VideoDecoder::Picture() const {
    const th_info& info = m_state->info;
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(m_state->decoder, planes);
    // Colour planes may be half as wide or high as the brightness plane; the shift is then 1,
    // otherwise 0.
    const int shiftX = planes[1].width < planes[0].width;
    const int shiftY = planes[1].height < planes[0].height;
    // Adding 128 rounds to the nearest. For grey, a brightness of 235 gives 298 * 219 = 65262,
    // which becomes 255.
    const auto byte = [](int value) { return uint8_t(std::clamp((value + 128) >> 8, 0, 255)); };

    Bitmap picture(int(info.pic_width), int(info.pic_height));
    uint8_t* out = picture.Bytes().data();
    for (int y = int(info.pic_y); y < int(info.pic_y + info.pic_height); ++y) {
        for (int x = int(info.pic_x); x < int(info.pic_x + info.pic_width); ++x) {
            // BT.601, in 256ths.
            const int luma = 298 * (planes[0].data[y * planes[0].stride + x] - 16);
            const int blue = planes[1].data[(y >> shiftY) * planes[1].stride + (x >> shiftX)] - 128;
            const int red = planes[2].data[(y >> shiftY) * planes[2].stride + (x >> shiftX)] - 128;
            *out++ = byte(luma + 409 * red);
            *out++ = byte(luma - 100 * blue - 208 * red);
            *out++ = byte(luma + 516 * blue);
            *out++ = 255;
        }
    }
    return picture;
}
