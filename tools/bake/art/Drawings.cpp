#include "bake/art/Drawings.h"

#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "bake/Cache.h"
#include "bake/art/Picture.h"

namespace {

/// Raise this when the same SVG should now bake differently.
constexpr const char* VERSION = "drawings 8\n";
constexpr int LARGEST_TEXTURE = 4096;

/// The attributes of the root or of a symbol. A symbol takes from the root what it does not say itself.
class Attributes {
public:
    explicit Attributes(pugi::xml_node node) : m_node(node) {}

    std::string Text(const char* name, const char* fallback) const {
        return m_node.attribute(name).as_string(m_node.parent().attribute(name).as_string(fallback));
    }

    std::vector<double> Numbers(const char* name, const char* fallback, size_t count) const {
        std::string text = Text(name, fallback);
        std::ranges::replace(text, ',', ' ');
        std::istringstream in(text);
        std::vector<double> numbers;
        for (double number; in >> number;) numbers.push_back(number);
        if (numbers.size() != count) throw std::runtime_error(fmt::format("{} needs {} number(s)", name, count));
        return numbers;
    }

    std::vector<double> ViewBox() const {
        const std::string whole =
            fmt::format("0 0 {} {}", m_node.attribute("width").as_double(), m_node.attribute("height").as_double());
        return Numbers("viewBox", whole.c_str(), 4);
    }

private:
    pugi::xml_node m_node;
};

/// Whether an element is drawn in `variant` ("" for the plain sprite): one with `data-only="tierA tierB"` is drawn
/// only in the variants that it lists, so that a variant can add pieces as well as swap colours.
bool DrawnIn(pugi::xml_node element, const std::string& variant) {
    const pugi::xml_attribute only = element.attribute("data-only");
    if (!only) return true;
    std::istringstream names(only.value());
    for (std::string name; names >> name;) {
        if (name == variant) return true;
    }
    return false;
}

void RemoveUndrawn(pugi::xml_node parent, const std::string& variant) {
    for (pugi::xml_node child = parent.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && !DrawnIn(child, variant)) {
            parent.remove_child(child);
        } else {
            RemoveUndrawn(child, variant);
        }
        child = next;
    }
}

/// A document that draws only `node`, as in `variant`. A symbol can still refer to everything else in its file.
std::string Standalone(pugi::xml_node node, const std::vector<double>& box, const std::string& variant) {
    pugi::xml_document document;
    pugi::xml_node svg = document.append_child("svg");
    const auto set = [&](const char* name, const std::string& value) {
        svg.remove_attribute(name);
        svg.append_attribute(name) = value.c_str();
    };
    for (pugi::xml_node source : {node.parent(), node}) {
        for (pugi::xml_attribute attribute : source.attributes()) set(attribute.name(), attribute.value());
    }
    svg.remove_attribute("id");
    set("xmlns", "http://www.w3.org/2000/svg");
    set("xmlns:xlink", "http://www.w3.org/1999/xlink");
    set("viewBox", fmt::format("{} {} {} {}", box[0], box[1], box[2], box[3]));
    set("width", "100%");
    set("height", "100%");
    set("preserveAspectRatio", "none");

    if (node != node.root().child("svg")) {
        pugi::xml_node shared = svg.append_child("defs");
        for (pugi::xml_node sibling : node.parent().children()) {
            if (sibling != node) shared.append_copy(sibling);
        }
    }
    for (pugi::xml_node child : node.children()) svg.append_copy(child);
    RemoveUndrawn(svg, variant);
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

/// Replaces in one pass, so that a variant can swap two colours.
std::string Recolour(const std::string& svg, const Json& colours) {
    const auto replacements = colours.get<std::map<std::string, std::string>>();
    std::string result;
    for (size_t at = 0; at < svg.size();) {
        const auto match = std::ranges::find_if(replacements, [&](const auto& replacement) {
            const std::string& from = replacement.first;
            return !from.empty() && strncasecmp(&svg[at], from.c_str(), from.size()) == 0 &&
                   !std::isalnum(static_cast<unsigned char>(svg[at + from.size()]));
        });
        if (match == replacements.end()) {
            result += svg[at++];
        } else {
            result += match->second;
            at += match->first.size();
        }
    }
    return result;
}

/// How many pixels round what a picture draws its tight mesh keeps: a sample there may still take some of it in, by
/// the linear filter of the smallest copy that the game makes (a quarter of the size, so four pixels a texel).
constexpr int TIGHT_REACH = 8;
/// About the width of a column of a tight mesh, in pixels.
constexpr int TIGHT_COLUMN = 32;

/// Equal columns across a picture, each the lowest and highest of what it draws (and a little round it), from 0 at
/// the bottom to 1 at the top; [0, 0] for a column that draws nothing.
Json DrawnColumns(const Picture& picture) {
    // The highest and lowest row that each pixel column draws, counted from the bottom, and the row past the top.
    std::vector<int> low(size_t(picture.width), picture.height), high(size_t(picture.width), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.pixels[size_t(y) * picture.width + x] >> 24) == 0) continue;
            const int row = picture.height - 1 - y;
            low[size_t(x)] = std::min(low[size_t(x)], row);
            high[size_t(x)] = std::max(high[size_t(x)], row + 1);
        }
    }
    const int count = std::max(1, (picture.width + TIGHT_COLUMN / 2) / TIGHT_COLUMN);
    Json columns = Json::array();
    for (int column = 0; column < count; ++column) {
        const int from = std::max(0, column * picture.width / count - TIGHT_REACH);
        const int to = std::min(picture.width, (column + 1) * picture.width / count + TIGHT_REACH);
        int bottom = picture.height, top = 0;
        for (int x = from; x < to; ++x) {
            bottom = std::min(bottom, low[size_t(x)]);
            top = std::max(top, high[size_t(x)]);
        }
        if (bottom >= top) {
            columns.push_back({0, 0});
            continue;
        }
        bottom = std::max(0, bottom - TIGHT_REACH);
        top = std::min(picture.height, top + TIGHT_REACH);
        columns.push_back({double(bottom) / picture.height, double(top) / picture.height});
    }
    return columns;
}

/// How many sectors round its middle a ring mesh has.
constexpr int RING_SECTORS = 16;

/// The half sides of the widest rectangle round the middle of a picture that nothing it draws, each pixel grown by
/// `grow` as a square, reaches into; none when the middle is drawn on.
std::array<double, 2> ClearMiddle(const Picture& picture, double grow) {
    const double cx = picture.width / 2.0, cy = picture.height / 2.0;
    // How far each drawn pixel keeps the rectangle from the middle, across and up.
    std::vector<std::array<double, 2>> far;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.pixels[size_t(y) * picture.width + x] >> 24) == 0) continue;
            far.push_back({std::abs(x + 0.5 - cx) - grow, std::abs(picture.height - y - 0.5 - cy) - grow});
        }
    }
    // Widened past each pixel in turn, the rectangle is as high as the pixels it has passed allow.
    std::sort(far.begin(), far.end());
    double halfX = 0, halfY = 0, lowest = cy;
    for (size_t i = 0; i <= far.size(); ++i) {
        const double across = std::min(i < far.size() ? far[i][0] : cx, cx);
        if (across > 0 && lowest > 0 && across * lowest > halfX * halfY) halfX = across, halfY = lowest;
        if (i < far.size()) lowest = std::min(lowest, far[i][1]);
    }
    return {halfX, halfY};
}

/// A convex shape cut to the rectangle from the origin to `width` by `height`, one side at a time.
std::vector<std::array<double, 2>> CutTo(std::vector<std::array<double, 2>> shape, double width, double height) {
    for (int side = 0; side < 4; ++side) {
        const int axis = side % 2;
        const double limit = side < 2 ? 0.0 : (axis == 0 ? width : height);
        const auto inside = [&](const std::array<double, 2>& at) {
            return side < 2 ? at[size_t(axis)] >= limit : at[size_t(axis)] <= limit;
        };
        std::vector<std::array<double, 2>> kept;
        for (size_t i = 0; i < shape.size(); ++i) {
            const auto& from = shape[i];
            const auto& to = shape[(i + 1) % shape.size()];
            if (inside(from)) kept.push_back(from);
            if (inside(from) != inside(to)) {
                // Always from the inside out, so that the two sectors of one ray cut it at the same place.
                const auto& a = inside(from) ? from : to;
                const auto& b = inside(from) ? to : from;
                const double t = (limit - a[size_t(axis)]) / (b[size_t(axis)] - a[size_t(axis)]);
                kept.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
            }
        }
        shape = std::move(kept);
    }
    return shape;
}

/// A ring of sectors round the middle of a picture that covers what it draws, `reach` pixels round it, and leaves out
/// the clear middle and the clear corners: each sector reaches in as far as the nearest thing that it draws and out
/// as far as the furthest, with its outer edge pushed out to hold the arc, and it is cut to the picture. Round a frame,
/// whose clear middle is a rectangle, the inside follows that rectangle where it leaves more out. The points are
/// 0..1 from the bottom left, and neighbouring sectors share their corners.
Json DrawnRing(const Picture& picture, int reach) {
    const double pi = std::acos(-1.0), step = 2 * pi / RING_SECTORS;
    const double width = picture.width, height = picture.height, cx = width / 2, cy = height / 2;
    // The nearest and the furthest that each sector draws, from the middle.
    std::vector<double> nearest(RING_SECTORS, 1e30), furthest(RING_SECTORS, -1e30);
    // From a pixel's middle: past its corners, and then as far as a sample that takes some of it in may lie.
    const double grow = reach + 1.5;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.pixels[size_t(y) * picture.width + x] >> 24) == 0) continue;
            const double dx = x + 0.5 - cx, dy = (height - y - 0.5) - cy, distance = std::hypot(dx, dy);
            // The sectors that the pixel, grown by the reach, touches.
            const double angle = std::atan2(dy, dx), spread = distance > grow ? std::asin(grow / distance) : pi;
            const int first = int(std::floor((angle - spread) / step)), last = int(std::floor((angle + spread) / step));
            for (int sector = first; sector <= std::min(last, first + RING_SECTORS - 1); ++sector) {
                const size_t at = size_t((sector % RING_SECTORS + RING_SECTORS) % RING_SECTORS);
                nearest[at] = std::min(nearest[at], std::max(0.0, distance - grow));
                furthest[at] = std::max(furthest[at], distance + grow);
            }
        }
    }
    // Each ray between two sectors takes the nearer of their insides and the further of their outsides.
    const auto drawn = [&](int sector) { return furthest[size_t((sector + RING_SECTORS) % RING_SECTORS)] >= 0; };
    std::vector<std::array<double, 2>> inner(RING_SECTORS), outer(RING_SECTORS);
    for (int ray = 0; ray < RING_SECTORS; ++ray) {
        double in = 1e30, out = 0;
        for (const int sector : {ray - 1, ray}) {
            if (!drawn(sector)) continue;
            in = std::min(in, nearest[size_t((sector + RING_SECTORS) % RING_SECTORS)]);
            out = std::max(out, furthest[size_t((sector + RING_SECTORS) % RING_SECTORS)]);
        }
        out /= std::cos(step / 2);
        in = std::min(in, out);
        inner[size_t(ray)] = {cx + in * std::cos(ray * step), cy + in * std::sin(ray * step)};
        outer[size_t(ray)] = {cx + out * std::cos(ray * step), cy + out * std::sin(ray * step)};
    }

    // A frame's clear middle is a rectangle, whose corners reach further than the ring's inside does. The ring follows
    // it instead where it leaves more clear and lies within the ring's outside.
    const auto [halfX, halfY] = ClearMiddle(picture, grow);
    const auto toFrame = [&](double angle) {
        const double c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
        return std::min(c > 1e-12 ? halfX / c : 1e30, s > 1e-12 ? halfY / s : 1e30);
    };
    // The ring's own inside, as large as it leaves clear.
    double ringHole = 0;
    for (int ray = 0; ray < RING_SECTORS; ++ray) {
        const auto& a = inner[size_t(ray)];
        const auto& b = inner[size_t((ray + 1) % RING_SECTORS)];
        ringHole += ((a[0] - cx) * (b[1] - cy) - (b[0] - cx) * (a[1] - cy)) / 2;
    }
    bool framed = halfX > 0 && halfY > 0 && 4 * halfX * halfY > ringHole;
    for (int ray = 0; ray < RING_SECTORS && framed; ++ray) {
        if (!drawn(ray - 1) && !drawn(ray)) continue;
        framed = toFrame(ray * step) <= std::hypot(outer[size_t(ray)][0] - cx, outer[size_t(ray)][1] - cy);
    }
    // The frame's corner that lies within a sector, if one does, and where its ray meets the sector's outside.
    const auto cornerOf = [&](int sector) -> std::optional<std::array<std::array<double, 2>, 2>> {
        for (const double sx : {1.0, -1.0}) {
            for (const double sy : {1.0, -1.0}) {
                double angle = std::atan2(sy * halfY, sx * halfX);
                if (angle < 0) angle += 2 * pi;
                if (angle <= sector * step + 1e-9 || angle >= (sector + 1) * step - 1e-9) continue;
                const size_t next = size_t((sector + 1) % RING_SECTORS);
                const auto& a = outer[size_t(sector)];
                const auto& b = outer[next];
                // The outside's edge met by the corner's ray from the middle.
                const double ux = sx * halfX, uy = sy * halfY, ex = b[0] - a[0], ey = b[1] - a[1];
                const double t = ((a[0] - cx) * ey - (a[1] - cy) * ex) / (ux * ey - uy * ex);
                return std::array<std::array<double, 2>, 2>{{{cx + ux, cy + uy}, {cx + t * ux, cy + t * uy}}};
            }
        }
        return std::nullopt;
    };
    for (int sector = 0; sector < RING_SECTORS && framed; ++sector) {
        const auto corner = drawn(sector) ? cornerOf(sector) : std::nullopt;
        if (corner) framed = std::hypot((*corner)[1][0] - cx, (*corner)[1][1] - cy) >= std::hypot(halfX, halfY);
    }
    if (framed) {
        for (int ray = 0; ray < RING_SECTORS; ++ray) {
            const double frame = toFrame(ray * step);
            inner[size_t(ray)] = {cx + frame * std::cos(ray * step), cy + frame * std::sin(ray * step)};
        }
    }

    Json points = Json::array(), triangles = Json::array();
    std::map<std::pair<long long, long long>, int> known;
    const auto point = [&](std::array<double, 2> at) {
        const double x = std::clamp(at[0] / width, 0.0, 1.0), y = std::clamp(at[1] / height, 0.0, 1.0);
        const std::pair key(std::llround(x * 1e6), std::llround(y * 1e6));
        const auto [found, added] = known.try_emplace(key, int(known.size()));
        if (added) {
            points.push_back(double(key.first) / 1e6);
            points.push_back(double(key.second) / 1e6);
        }
        return found->second;
    };
    for (int sector = 0; sector < RING_SECTORS; ++sector) {
        if (!drawn(sector)) continue;
        const size_t next = size_t((sector + 1) % RING_SECTORS);
        std::vector<std::vector<std::array<double, 2>>> shapes;
        const auto corner = framed ? cornerOf(sector) : std::nullopt;
        if (corner) {
            // Split at the corner's ray, so that each half is convex.
            shapes.push_back({inner[size_t(sector)], outer[size_t(sector)], (*corner)[1], (*corner)[0]});
            shapes.push_back({(*corner)[0], (*corner)[1], outer[next], inner[next]});
        } else {
            shapes.push_back({inner[size_t(sector)], outer[size_t(sector)], outer[next], inner[next]});
        }
        for (const auto& shape : shapes) {
            std::vector<int> corners;
            for (const auto& at : CutTo(shape, width, height)) {
                const int index = point(at);
                if (corners.empty() || (corners.back() != index && corners.front() != index)) corners.push_back(index);
            }
            for (size_t i = 2; i < corners.size(); ++i) {
                triangles.push_back(corners[0]);
                triangles.push_back(corners[i - 1]);
                triangles.push_back(corners[i]);
            }
        }
    }
    return {{"points", std::move(points)}, {"triangles", std::move(triangles)}};
}

/// Renders a node and its variants into `folder`, and lists them in `index`.
void RenderNode(pugi::xml_node node, const std::string& suffix, const fs::path& folder, Json& index) {
    const Attributes attributes(node);
    const std::vector<double> box = attributes.ViewBox();
    const double scale = attributes.Numbers("data-scale", "1.5", 1)[0];
    const double width = std::ceil(box[2] * scale);
    const double height = std::ceil(box[3] * scale);
    if (std::min(width, height) < 1 || std::max(width, height) > LARGEST_TEXTURE) {
        throw std::runtime_error(fmt::format("viewBox times data-scale must be 1 to {} pixels a side, not {} by {}",
                                             LARGEST_TEXTURE, width, height));
    }
    const std::string wrap = attributes.Text("data-wrap", "clamp");
    if (wrap != "clamp" && wrap != "repeat") throw std::runtime_error("data-wrap is \"clamp\" or \"repeat\"");
    const std::string mesh = attributes.Text("data-mesh", "quad");
    if (mesh != "quad" && mesh != "tight" && mesh != "ring") {
        throw std::runtime_error("data-mesh is \"quad\", \"tight\" or \"ring\"");
    }

    const std::string mips = attributes.Text("data-mips", "");
    if (!mips.empty() && mips != "none") throw std::runtime_error("data-mips is \"none\" or left out");
    // Smaller copies belong to the whole page, so a picture without them has a texture of its own.
    const bool ownTexture = attributes.Text("data-atlas", "") == "none" || wrap == "repeat" || mips == "none" ||
                            std::max(width, height) > LARGEST_IN_ATLAS;
    Json entry = {{"size", {box[2], box[3]}},
                  {"ppu", attributes.Numbers("data-ppu", "100", 1)[0]},
                  {"pivot", attributes.Numbers("data-pivot", "0.5 0.5", 2)},
                  {"border", attributes.Numbers("data-border", "0 0 0 0", 4)},
                  {"wrap", wrap}};
    if (mips == "none") entry["mips"] = false;
    // A symbol's data-name is its whole resource name, in place of the file's; a variant's name is joined on, or put
    // where the name holds "{}" ("Cards/koi{}Real" gives "Cards/koiGoldReal").
    const std::string name = node.attribute("data-name").as_string();
    const std::string join = attributes.Text("data-variant-join", "_");
    const auto render = [&](const std::string& svg, const std::string& variant) {
        const Picture picture = Picture::FromSvg(svg, int(width), int(height));
        picture.SavePng(folder / fmt::format("{}.png", index.size()));
        Json item = {
            {"suffix", suffix + variant}, {"width", width}, {"height", height}, {"own", ownTexture}, {"entry", entry}};
        // Only where it was asked for: a shader of its own may draw where the picture is clear.
        if (mesh == "tight") item["entry"]["columns"] = DrawnColumns(picture);
        // Without smaller copies, a sample takes in only the pixels next to it.
        if (mesh == "ring") item["entry"]["mesh"] = DrawnRing(picture, mips == "none" ? 2 : TIGHT_REACH);
        if (!name.empty()) {
            const size_t slot = name.find("{}");
            item["name"] = slot == std::string::npos ? name + variant : std::string(name).replace(slot, 2, variant);
        }
        index.push_back(std::move(item));
    };

    render(Standalone(node, box, ""), "");
    const Json variants = ParseJson(attributes.Text("data-variants", "{}"));
    for (const auto& [variant, colours] : variants.items()) {
        render(Recolour(Standalone(node, box, variant), colours), join + variant);
    }
}

void RenderFile(const std::string& text, const fs::path& folder) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_string(text.c_str()); !parsed) {
        const auto line = std::ranges::count(text.substr(0, parsed.offset), '\n') + 1;
        throw std::runtime_error(fmt::format("line {}: {}", line, parsed.description()));
    }
    const pugi::xml_node root = document.child("svg");
    if (!root) throw std::runtime_error("there is no <svg> element");

    Json index = Json::array();
    if (!root.child("symbol")) RenderNode(root, "", folder, index);
    for (pugi::xml_node symbol : root.children("symbol")) {
        const std::string id = symbol.attribute("id").value();
        try {
            if (id.empty()) throw std::runtime_error("it needs an id");
            RenderNode(symbol, "/" + id, folder, index);
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("symbol \"{}\": {}", id, failure.what()));
        }
    }
    Files::Write(folder / "index.json", index.dump());
}

}  // namespace

std::vector<Drawing> RenderDrawings(const fs::path& artFolder, const fs::path& file) {
    return RenderDrawingText(Files::WithoutExtension(file), Files::Read(artFolder / file));
}

std::vector<Drawing> RenderDrawingText(const std::string& name, const std::string& text) {
    const fs::path folder = Cache::Get(VERSION + text, [&](const fs::path& draft) { RenderFile(text, draft); });

    std::vector<Drawing> drawings;
    for (const Json& item : ParseJson(Files::Read(folder / "index.json"))) {
        const std::string drawingName =
            item.contains("name") ? item["name"].get<std::string>() : name + item["suffix"].get<std::string>();
        drawings.push_back({drawingName, name, folder / fmt::format("{}.png", drawings.size()), item["width"],
                            item["height"], item["own"], item["entry"]});
    }
    return drawings;
}
