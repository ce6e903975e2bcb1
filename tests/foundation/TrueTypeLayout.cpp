/*
 * Finds the font file that stands in for a game font and lays text out with the measures FreeType
 * reports for it. The rows from readFontTable go to findFont, whose result supplies the file and
 * face index for TrueTypeFace::open. layOut makes the face the engine's current measure, lets a
 * label break the text and copies its lines out. advances and lineHeight both set the pixel size
 * first, because the FreeType face holds one size at a time. Without FreeType the same functions
 * exist, but open returns null.
 */
#include "TrueTypeLayout.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include <sys/stat.h>

#include "engine/Label.h"
#include "engine/Utf8.h"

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

// Cells are split at tabs: font, package, file and an optional face index. A row with fewer than
// three cells is dropped; a missing or non-numeric fourth cell gives face 0.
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

// The result points into table, so it holds only while table is unchanged. missing should come in
// empty, and it can hold text even on success, when an earlier row's file was absent: test the
// pointer, not the string.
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

// The engine's measure for the life of the object.
class Installed {
public:
    // The initializer has to read the old measure before the body replaces it.
    explicit Installed(eng::TextMetrics& metrics) : previous_(eng::TextMetrics::current()) {
        eng::TextMetrics::setCurrent(&metrics);
    }
    ~Installed() { eng::TextMetrics::setCurrent(&previous_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    eng::TextMetrics& previous_;
};

}  // namespace

struct TrueTypeFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_UInt pixels = 0;
    // Keyed by whole pixel size and code point, so a change of size needs no clearing.
    std::map<std::pair<FT_UInt, char32_t>, float> advances;

    // The face belongs to the library, so it goes first. Either can still be null when open gave
    // up halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Rounds to whole pixels: 15.4 gives 15, 15.5 gives 16.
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
        // FreeType counts advances in 1/64 pixel, so 640 becomes 10. A glyph that fails to load is
        // 0 wide, and that 0 is cached too.
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) a = static_cast<float>(face->glyph->advance.x) / 64.f;
        advances.emplace(key, a);
        return a;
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

// out needs room for one float per code point of text.
void TrueTypeFace::advances(const std::string&, float size, std::u32string_view text, float* out) {
    impl_->setSize(size);
    for (char32_t cp : text) *out++ = impl_->advance(cp);
}

float TrueTypeFace::lineHeight(const std::string&, float size, std::u32string_view) {
    impl_->setSize(size);
    return static_cast<float>(impl_->face->size->metrics.height) / 64.f;
}

TextLayout TrueTypeFace::layOut(const std::string& utf8, float size, float wrapWidth) {
    TextLayout out;
    // A code point the face lacks is listed once per occurrence, so repeats stay in the list.
    for (char32_t cp : eng::Utf8::codePoints(utf8))
        if (cp != '\n' && cp != ' ' && FT_Get_Char_Index(impl_->face, cp) == 0) out.missingGlyphs.push_back(cp);
    const Installed measuring(*this);
    // Any TrueType name: the face measures them all.
    eng::Label* label = eng::Label::createWithTTF(utf8, "fonts/measured.ttf", size, eng::Size(wrapWidth, 0.f));
    if (!label) return out;
    out.lineHeight = label->getLineHeight();
    const std::vector<eng::Label::Line>& lines = label->getLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.lines.push_back(label->lineText(i));
        out.widths.push_back(lines[i].width);
        if (lines[i].width > out.widest) out.widest = lines[i].width;
        // A break that drops nothing (no space, no line end) and has no wide code point
        // beside it cuts a word.
        if (i + 1 < lines.size() && lines[i].end == lines[i + 1].begin && lines[i].end > lines[i].begin) {
            const std::u32string before = eng::Utf8::codePoints(out.lines.back());
            if (!isWide(before.back()) && !isWide(eng::Utf8::decode(utf8, lines[i].end).codePoint))
                out.splitInsideWord = true;
        }
    }
    return out;
}

#else

// open makes no object in this build, but the class still needs a complete Impl and its members to
// compile and link.
struct TrueTypeFace::Impl {};

bool trueTypeAvailable() { return false; }

std::unique_ptr<TrueTypeFace> TrueTypeFace::open(const std::string&, int, std::string* error) {
    if (error) *error = "the build has no FreeType (libfreetype-dev)";
    return nullptr;
}

TextLayout TrueTypeFace::layOut(const std::string&, float, float) { return {}; }
void TrueTypeFace::advances(const std::string& font, float size, std::u32string_view text, float* out) {
    TextMetrics::advances(font, size, text, out);
}
float TrueTypeFace::lineHeight(const std::string& font, float size, std::u32string_view text) {
    return TextMetrics::lineHeight(font, size, text);
}

#endif

TrueTypeFace::TrueTypeFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here and not in the header because deleting the unique_ptr's Impl needs the complete
// type.
TrueTypeFace::~TrueTypeFace() = default;

}  // namespace testing_support
