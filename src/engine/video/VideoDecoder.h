#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Bitmap.h"

/// Reads the pictures of an Ogg file that holds one Theora stream, in order.
class VideoDecoder {
public:
    /// Keeps a copy of the bytes. Throws when they are not Theora.
    explicit VideoDecoder(std::string_view ogg);
    ~VideoDecoder();

    /// Decodes up to a picture, counted from 0, or as far as the file goes. False when that brought nothing new.
    bool AdvanceTo(int frame);
    /// The picture decoded last.
    Bitmap Picture() const;

private:
    struct State;

    std::unique_ptr<State> m_state;
    int m_decoded = 0;
};
