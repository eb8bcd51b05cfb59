// Build step: draws the interface icons from an icon font.
//
//   zoltair-pictures icons <table> <font.ttf> <out-dir>
//       Renders every row of the table into <out-dir>/<file> (PNG, RGBA).
//   zoltair-pictures jpeg <in.png> <out.jpg>
//       Flattens a PNG onto white and writes it as a JPEG.
//
// Table: one picture a line, "#" starts a comment. Columns, blank-separated:
//   file  WxH  glyph  colour  tile  [rot=DEG] [scale=F] [alpha=F] [square]
// glyph is a glyph name of the font or U+XXXX; colour and tile are RRGGBB
// (tile "-" for none). The tile is a rounded rectangle over the picture
// behind the glyph ("square": a centred square of the shorter side). The
// glyph is fitted into scale x the tile's square, or scale x the picture when
// bare, and centred. The output depends only on the table and the font, so a rerun
// writes the same bytes.
#include <ft2build.h>
#include FT_FREETYPE_H

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << "\n";
    std::exit(1);
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Row {
    std::string file;
    int w = 0, h = 0;
    std::string glyph;
    Rgb colour;
    bool tiled = false;
    Rgb tile;
    double rot = 0.0;
    double scale = 0.0;  // 0: the default for tiled or bare pictures
    double alpha = 1.0;
    bool square = false;
};

bool ParseColour(const std::string& s, Rgb& out) {
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    out = {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
    return true;
}

bool ParseNumber(const std::string& s, double lo, double hi, double& out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

std::vector<Row> ReadTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot open");
    std::vector<Row> rows;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = path + ":" + std::to_string(n);
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.size() < 5) fail(where, "expected: file WxH glyph colour tile [options]");
        Row r;
        r.file = w[0];
        if (r.file.find('/') != std::string::npos || r.file.size() < 5 ||
            r.file.compare(r.file.size() - 4, 4, ".png") != 0)
            fail(where, "file must be a plain name ending in .png");
        if (std::sscanf(w[1].c_str(), "%dx%d", &r.w, &r.h) != 2 || r.w < 8 || r.h < 8 || r.w > 2048 ||
            r.h > 2048)
            fail(where, "bad size " + w[1]);
        r.glyph = w[2];
        if (!ParseColour(w[3], r.colour)) fail(where, "bad colour " + w[3]);
        if (w[4] != "-") {
            if (!ParseColour(w[4], r.tile)) fail(where, "bad tile colour " + w[4]);
            r.tiled = true;
        }
        for (size_t i = 5; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            const std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            bool ok = false;
            if (w[i] == "square") ok = r.square = true;
            if (key == "rot") ok = ParseNumber(value, -360, 360, r.rot);
            if (key == "scale") ok = ParseNumber(value, 0.1, 1.0, r.scale);
            if (key == "alpha") ok = ParseNumber(value, 0.05, 1.0, r.alpha);
            if (!ok) fail(where, "bad option " + w[i]);
        }
        for (const Row& o : rows)
            if (o.file == r.file) fail(where, "second row for " + r.file);
        rows.push_back(r);
    }
    if (rows.empty()) fail(path, "no pictures");
    return rows;
}

// Premultiplied RGBA in floats; composited with "over".
struct Canvas {
    int w, h;
    std::vector<float> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}
    void Over(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.0f) return;
        float* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        const float k = 1.0f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
};

// A rounded rectangle over the canvas, edges smoothed by 4x4 samples.
void DrawTile(Canvas& c, Rgb colour, bool square) {
    const float side = static_cast<float>(std::min(c.w, c.h));
    const float inset = std::max(1.0f, std::round(side * 0.03f));
    const float radius = std::round(side * 0.2f);
    const float mx = square ? std::floor((c.w - side) / 2) : 0.0f, my = square ? std::floor((c.h - side) / 2) : 0.0f;
    const float x0 = mx + inset, y0 = my + inset, x1 = c.w - mx - inset, y1 = c.h - my - inset;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4.0f, py = y + (sy + 0.5f) / 4.0f;
                    if (px < x0 || px > x1 || py < y0 || py > y1) continue;
                    const float cx = std::clamp(px, x0 + radius, x1 - radius);
                    const float cy = std::clamp(py, y0 + radius, y1 - radius);
                    const float dx = px - cx, dy = py - cy;
                    if (dx * dx + dy * dy <= radius * radius) ++hits;
                }
            }
            c.Over(x, y, colour, hits / 16.0f);
        }
    }
}

FT_UInt GlyphIndex(FT_Face face, const std::string& name, const std::string& where) {
    FT_UInt index = 0;
    if (name.rfind("U+", 0) == 0) {
        index = FT_Get_Char_Index(face, std::strtoul(name.c_str() + 2, nullptr, 16));
    } else {
        index = FT_Get_Name_Index(face, name.c_str());
    }
    if (index == 0) fail(where, "the font has no glyph " + name);
    return index;
}

// Renders the glyph at a size given in 1/64 pixels, rotated by deg.
const FT_Bitmap& Render(FT_Face face, FT_UInt index, long size64, double deg, const std::string& where) {
    if (FT_Set_Char_Size(face, size64, size64, 72, 72)) fail(where, "cannot size the font");
    const double a = deg * M_PI / 180.0;
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536.0));
    m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536.0));
    m.yx = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536.0));
    m.yy = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536.0));
    FT_Set_Transform(face, &m, nullptr);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        fail(where, "cannot render the glyph");
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) fail(where, "empty glyph");
    return b;
}

void DrawGlyph(Canvas& c, FT_Face face, const Row& r, const std::string& where) {
    const FT_UInt index = GlyphIndex(face, r.glyph, where);
    const double scale = r.scale > 0 ? r.scale : (r.tiled ? 0.6 : 0.9);
    // A tile holds the glyph in a square; a bare glyph may fill the picture.
    const double boxW = (r.tiled ? std::min(c.w, c.h) : c.w) * scale;
    const double boxH = (r.tiled ? std::min(c.w, c.h) : c.h) * scale;
    // Measure at a nominal size, then render at the size that fits the box.
    const long probe = 64L * 64;
    const FT_Bitmap& first = Render(face, index, probe, r.rot, where);
    const double fit = std::min(boxW / first.width, boxH / first.rows);
    const FT_Bitmap& b = Render(face, index, std::max(64L, std::lround(probe * fit)), r.rot, where);
    const int left = (c.w - static_cast<int>(b.width)) / 2;
    const int top = (c.h - static_cast<int>(b.rows)) / 2;
    for (unsigned y = 0; y < b.rows; ++y) {
        const unsigned char* line = b.buffer + static_cast<long>(y) * b.pitch;
        for (unsigned x = 0; x < b.width; ++x)
            c.Over(left + static_cast<int>(x), top + static_cast<int>(y), r.colour,
                   static_cast<float>(r.alpha) * line[x] / 255.0f);
    }
}

void WritePng(const Canvas& c, const std::string& path) {
    std::vector<unsigned char> out(static_cast<size_t>(c.w) * c.h * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = c.px[i + 3];
        for (int k = 0; k < 3; ++k) {
            const float v = a > 0.0f ? c.px[i + k] / a : 0.0f;
            out[i + k] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        out[i + 3] = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.c_str(), c.w, c.h, 4, out.data(), c.w * 4)) fail(path, "cannot write");
}

int Icons(const std::string& table, const std::string& font, const std::string& outDir) {
    const std::vector<Row> rows = ReadTable(table);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib)) fail(font, "cannot start FreeType");
    if (FT_New_Face(lib, font.c_str(), 0, &face)) fail(font, "cannot open the font");
    // Every glyph is checked before the first file is written.
    for (const Row& r : rows) GlyphIndex(face, r.glyph, table + ": " + r.file);
    for (const Row& r : rows) {
        const std::string where = table + ": " + r.file;
        Canvas c(r.w, r.h);
        if (r.tiled) DrawTile(c, r.tile, r.square);
        DrawGlyph(c, face, r, where);
        WritePng(c, outDir + "/" + r.file);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}

int Jpeg(const std::string& in, const std::string& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(in.c_str(), &w, &h, &n, 4);
    if (!px) fail(in, "cannot read the picture");
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        const int a = px[i + 3];
        for (int k = 0; k < 3; ++k) rgb[j + k] = static_cast<unsigned char>((px[i + k] * a + 255 * (255 - a) + 127) / 255);
    }
    stbi_image_free(px);
    if (!stbi_write_jpg(out.c_str(), w, h, 3, rgb.data(), 92)) fail(out, "cannot write");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "icons" && argc == 5) return Icons(argv[2], argv[3], argv[4]);
    if (mode == "jpeg" && argc == 4) return Jpeg(argv[2], argv[3]);
    std::cerr << "usage: zoltair-pictures icons <table> <font.ttf> <out-dir>\n"
                 "       zoltair-pictures jpeg <in.png> <out.jpg>\n";
    return 2;
}
