// FreeType text renderer: six font slots over the eight embedded faces, each
// slot with its own size, glyph cache and alpha atlas.
//
// Texts are read character by character: a valid UTF-8 sequence is one
// character, any other byte its Windows-1252 character. A character the face
// lacks, and a byte Windows-1252 leaves undefined, draws as one replacement
// mark. Glyphs are rasterised on first use, once per slot and
// size, into the slot's atlas; the atlas reaches GL only when text is flushed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fontrender {

constexpr int kSlotCount = 6;
constexpr float kMinFontSize = 14.0f;
constexpr int kDefaultFace = 2;
constexpr int kFirstFontResource = 100;  // ids 100-107, type "GUI_RES"

// Unicode code point of a Windows-1252 byte.
std::uint32_t Cp1252ToUnicode(unsigned char c);

// How a character shows where it shows least, over the eight embedded faces
// a player may draw text with: Nothing when some face draws it with no ink
// and no room (as below 0x20); Blank when some face gives it room but no
// ink; Ink when every face draws it with ink; Missing when no face has it,
// so that every face draws the replacement mark. Any thread; the faces are
// read on the first call.
enum class LeastLook { Nothing, Blank, Ink, Missing };
LeastLook LeastLookOf(std::uint32_t c);

struct Glyph {
    bool loaded = false;
    int x = 0, y = 0;         // place in the atlas
    int w = 0, h = 0;         // bitmap size
    int left = 0, top = 0;    // bitmap offset from the pen on the baseline
    float advance = 0.0f;     // pen advance in pixels
    bool replaced = false;    // the face lacks the character: the replacement mark
};

// A laid-out row of text as atlas images: the glyph bitmaps of the row
// copied side by side, so that the row draws as a few quads. Glyphs whose
// inked pixels meet go to separate parts, drawn in order.
struct RunPart {
    int x = 0, y = 0;         // place in the atlas
    int w = 0, h = 0;         // image size
    int left = 0, top = 0;    // image offset from the pen on the baseline
};
struct Run {
    bool single = false;          // false: draw the glyphs one by one
    std::vector<RunPart> parts;   // empty: nothing to draw
};

// A text as the draw batches placed it: its quads (window pixels, y up, and
// atlas pixels) and the rows it was laid out in.
struct PlacedQuad {
    float x0, y0, x1, y1;  // bottom-left and top-right corners
    float u0, v0, u1, v1;  // atlas pixels of the top-left and bottom-right corners
};
struct PlacedText {
    std::vector<PlacedQuad> quads;
    std::vector<std::string> rows;
};

// Placed texts by key: the entries in one array and an open-addressed index
// of hash tags beside it, so that a lookup reads the index slot and then
// the entry only. At most `limit` entries: storing one more empties it.
// Pointers to entries stay valid until the next Store or Clear.
class PlacedTable {
public:
    explicit PlacedTable(std::size_t limit);
    const PlacedText* Find(std::string_view key) const;
    void Store(std::string_view key, PlacedText placed);
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        PlacedText placed;
    };
    struct Slot {
        std::uint32_t tag = 0;    // high half of the key's hash
        std::uint32_t entry = 0;  // index + 1; 0: free
    };
    std::size_t SlotOf(std::string_view key, std::uint32_t& tag, bool& found) const;

    std::size_t limit_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two, at least twice the limit
};

// One slot: a face variant at one size with its glyph cache and atlas.
class FontSlot {
public:
    FontSlot();
    ~FontSlot();
    FontSlot(const FontSlot&) = delete;
    FontSlot& operator=(const FontSlot&) = delete;

    bool IsLoaded() const { return face_ != nullptr; }
    float Size() const { return size_; }
    int LineHeight() const { return lineHeight_; }
    int Ascender() const { return ascender_; }

    // The glyph of a character (code point); rasterised into the atlas on
    // first use.
    const Glyph& GetGlyph(std::uint32_t c);
    float Advance(std::uint32_t c) { return GetGlyph(c).advance; }

    // Atlas pixels (one alpha byte per pixel, row 0 first).
    int AtlasWidth() const { return atlasW_; }
    int AtlasHeight() const { return atlasH_; }
    const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }
    // Uploads the atlas when glyphs were added since the last upload and
    // returns its GL texture name. Needs a current GL context.
    std::uint32_t AtlasTexture();
    // Count of glyph rasterisations since the slot was loaded.
    int RasterCount() const { return rasterCount_; }
    // Atlas pixel coordinates of a point whose linear sample is fully opaque
    // (the middle of a solid block kept in every atlas): untextured shapes
    // drawn through it with the atlas bound keep their colour and share the
    // text's texture state.
    bool HasSolid() const { return hasSolid_; }
    float SolidX() const { return solidX_; }
    float SolidY() const { return solidY_; }

    // The row images of a text, made on first use. Rows too large for the
    // atlas and rows that find no room stay single = false. Images take at most
    // half the atlas; past that, new rows wait for ReleaseRuns.
    const Run& GetRun(std::string_view text);
    // True when rows found no room since the last ReleaseRuns.
    bool RunsFull() const { return runsFull_; }
    // Empties the atlas (glyphs and rows are made again on use). Only while
    // no queued quad points into the atlas.
    void ReleaseRuns();
    int RunCount() const { return static_cast<int>(runs_.size()); }

    // Texts placed before, by the caller's key of the text and its layout
    // arguments. Emptied with the atlas (ReleaseRuns, a new size or face), so
    // an entry never points at moved images.
    const PlacedText* FindPlaced(const std::string& key) const;
    void StorePlaced(const std::string& key, PlacedText placed);
    int PlacedCount() const { return static_cast<int>(placed_.Size()); }

private:
    friend class FontRenderer;
    bool Load(void* library, const unsigned char* data, std::size_t size, float pixelSize);
    void Unload();
    bool Place(int w, int h, int& x, int& y);

    void* face_ = nullptr;  // FT_Face
    float size_ = 0.0f;
    int lineHeight_ = 0;
    int ascender_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;  // references stay valid as it grows
    std::vector<std::uint8_t> atlas_;
    int atlasW_ = 0, atlasH_ = 0;
    int penX_ = 0, penY_ = 0, rowH_ = 0;
    bool dirty_ = false;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // atlas rows changed since the upload
    void MarkDirty(int y0, int y1);
    void PlaceSolid();
    bool hasSolid_ = false;
    float solidX_ = 0.0f, solidY_ = 0.0f;
    std::unordered_map<std::string, Run> runs_;
    PlacedTable placed_;
    bool runsFull_ = false;
    std::uint32_t texture_ = 0;
    int textureH_ = 0;
    int rasterCount_ = 0;
};

// The six slots and the face setting. One instance, on the main thread.
class FontRenderer {
public:
    FontRenderer();
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // True once FreeType runs (the first slot was loaded).
    bool Started() const { return library_ != nullptr; }
    // Frees every slot, atlas and FreeType itself; face and sizes stay.
    void Release();
    // Release, and the face and sizes back to their defaults.
    void Reset();

    // The face (1 sans, 2 condensed, 3 serif, 4 mono); other values choose
    // the default. Reloads every loaded slot.
    void SetFace(int face);
    int Face() const { return face_; }
    // max(14, size); reloads the slot when it was loaded.
    void SetSlotSize(int slot, float size);
    float SlotSize(int slot) const;

    // The slot, loaded on first use; slots outside 0-5 use slot 0. Null when
    // the font cannot be loaded.
    FontSlot* Slot(int slot);
    // The slot when it is loaded, else null.
    FontSlot* LoadedSlot(int slot) { return slot >= 0 && slot < kSlotCount ? slots_[slot].get() : nullptr; }

private:
    void LoadSlot(int slot);

    void* library_ = nullptr;  // FT_Library
    int face_ = kDefaultFace;
    std::array<float, kSlotCount> sizes_{};
    std::array<std::unique_ptr<FontSlot>, kSlotCount> slots_{};
};

// Bold variant of a slot: slots 1 and 3.
bool SlotIsBold(int slot);

}  // namespace fontrender
