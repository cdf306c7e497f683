#pragma once

#include <ogg/ogg.h>

#include "bake/Files.h"

/// Gathers the packets of one stream into an Ogg file.
class OggWriter {
public:
    OggWriter() { ogg_stream_init(&m_stream, 1); }
    OggWriter(const OggWriter&) = delete;
    ~OggWriter() { ogg_stream_clear(&m_stream); }

    /// Headers may not share a page with the data.
    void AddHeader(ogg_packet& packet) {
        Add(packet);
        TakePages(ogg_stream_flush);
    }

    void Add(ogg_packet& packet) {
        ogg_stream_packetin(&m_stream, &packet);
        TakePages(ogg_stream_pageout);
    }

    void Save(const fs::path& file) {
        TakePages(ogg_stream_flush);
        Files::Write(file, m_bytes);
    }

private:
    void TakePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
        for (ogg_page page; nextPage(&m_stream, &page);) {
            m_bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
            m_bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }

    ogg_stream_state m_stream;
    std::string m_bytes;
};
