#include "TrueTypeLayout.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include <sys/stat.h>

#ifdef NUVELTA_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace testing_support {

namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<FontSource> readFontTable(const std::string& path) {
    std::vector<FontSource> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 3) continue;
        FontSource row{cells[0], cells[1], cells[2], cells.size() > 3 ? std::atoi(cells[3].c_str()) : 0};
        rows.push_back(row);
    }
    return rows;
}

const FontSource* findFont(const std::vector<FontSource>& table, const std::string& font, std::string* missing) {
    for (const FontSource& row : table) {
        if (row.font != font) continue;
        if (fileExists(row.file)) return &row;
        if (missing) *missing += (missing->empty() ? "" : " or ") + row.package + " (" + row.file + ")";
    }
    if (missing && missing->empty()) *missing = "no row for " + font + " in the font table";
    return nullptr;
}

#ifdef NUVELTA_HAVE_FREETYPE

namespace {

// As eng::Label: code points drawn a full em wide, between which lines may break.
bool isWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Code points with the byte offset of each and one past the end; a malformed byte is
// one code point, as in the engine.
void decode(const std::string& s, std::vector<char32_t>& cps, std::vector<std::size_t>& at) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = b;
        std::size_t n = 1;
        if (extra > 0 && i + static_cast<std::size_t>(extra) < s.size()) {
            cp = b & (0x3F >> extra);
            bool ok = true;
            for (int k = 1; k <= extra; ++k) {
                const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((c & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (c & 0x3F);
            }
            if (ok) n = static_cast<std::size_t>(extra) + 1;
            else cp = b;
        }
        cps.push_back(cp);
        at.push_back(i);
        i += n;
    }
    at.push_back(s.size());
}

}  // namespace

struct TrueTypeFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_UInt pixels = 0;
    std::map<std::pair<FT_UInt, char32_t>, float> advances;

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void setSize(float size) {
        const auto px = static_cast<FT_UInt>(size + 0.5f);
        if (px != pixels) FT_Set_Pixel_Sizes(face, 0, px);
        pixels = px;
    }
    // Hinted advance in pixels, as a drawing back end on FreeType places glyphs.
    float advance(char32_t cp) {
        const auto key = std::make_pair(pixels, cp);
        if (auto it = advances.find(key); it != advances.end()) return it->second;
        float a = 0.f;
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) a = static_cast<float>(face->glyph->advance.x) / 64.f;
        advances.emplace(key, a);
        return a;
    }
    float kerning(char32_t left, char32_t right) {
        if (!FT_HAS_KERNING(face)) return 0.f;
        FT_Vector k{};
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                           &k) != 0)
            return 0.f;
        return static_cast<float>(k.x) / 64.f;
    }
};

bool trueTypeAvailable() { return true; }

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string& file, int faceIndex, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        if (error) *error = "FreeType did not start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, file.c_str(), faceIndex, &impl->face) != 0) {
        if (error) *error = "cannot open " + file;
        return nullptr;
    }
    return std::unique_ptr<TrueTypeFace>(new TrueTypeFace(std::move(impl)));
}

TextLayout TrueTypeFace::layOut(const std::string& utf8, float size, float wrapWidth) {
    Impl& f = *impl_;
    f.setSize(size);
    TextLayout out;
    out.lineHeight = static_cast<float>(f.face->size->metrics.height) / 64.f;
    std::vector<char32_t> cps;
    std::vector<std::size_t> at;
    decode(utf8, cps, at);
    for (char32_t cp : cps)
        if (cp != '\n' && cp != ' ' && FT_Get_Char_Index(f.face, cp) == 0) out.missingGlyphs.push_back(cp);
    auto push = [&](std::size_t b, std::size_t e, float w) {
        out.lines.push_back(utf8.substr(at[b], at[e] - at[b]));
        out.widths.push_back(w);
        if (w > out.widest) out.widest = w;
    };
    constexpr float kSlack = 0.001f;
    const std::size_t n = cps.size();
    // Paragraphs split at '\n'; within one, the engine's greedy wrap by code point.
    for (std::size_t pos = 0; n > 0;) {
        std::size_t end = pos;
        while (end < n && cps[end] != '\n') ++end;
        std::size_t start = pos;
        for (;;) {
            float width = 0.f, breakWidth = 0.f, lineWidth = 0.f;
            std::size_t breakEnd = SIZE_MAX, resume = SIZE_MAX, lineEnd = end, next = end;
            bool prevSpace = false, prevWide = false, wrapped = false;
            for (std::size_t i = start; i < end; ++i) {
                const char32_t cp = cps[i];
                const float a = f.advance(cp) + (i > start ? f.kerning(cps[i - 1], cp) : 0.f);
                if (wrapWidth > 0.f) {
                    if (cp == ' ') {
                        if (!prevSpace && i > start) {
                            breakEnd = i;
                            breakWidth = width;
                        }
                        if (breakEnd != SIZE_MAX) resume = i + 1;
                        prevSpace = true;
                        prevWide = false;
                        width += a;
                        continue;
                    }
                    const bool wide = isWide(cp);
                    if ((wide || prevWide) && !prevSpace && i > start) {
                        breakEnd = i;
                        breakWidth = width;
                        resume = i;
                    }
                    if (i > start && width + a > wrapWidth + kSlack) {
                        if (breakEnd != SIZE_MAX) {
                            lineEnd = breakEnd;
                            lineWidth = breakWidth;
                            next = resume;
                        } else {
                            lineEnd = i;
                            lineWidth = width;
                            next = i;
                            out.splitInsideWord = true;
                        }
                        wrapped = true;
                        break;
                    }
                    prevSpace = false;
                    prevWide = wide;
                }
                width += a;
            }
            if (!wrapped) {
                push(start, end, width);
                break;
            }
            push(start, lineEnd, lineWidth);
            start = next;
        }
        if (end == n) break;
        pos = end + 1;
    }
    return out;
}

#else

struct TrueTypeFace::Impl {};

bool trueTypeAvailable() { return false; }

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string&, int, std::string* error) {
    if (error) *error = "the build has no FreeType (libfreetype-dev)";
    return nullptr;
}

TextLayout TrueTypeFace::layOut(const std::string&, float, float) { return {}; }

#endif

TrueTypeFace::TrueTypeFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TrueTypeFace::~TrueTypeFace() = default;

}  // namespace testing_support
