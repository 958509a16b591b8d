// The PNG row decoder: the forms the game's pictures use are read by our own
// inflater and row filters, and must give exactly libpng's bytes; damaged
// data must fail where libpng fails (save zlib's checksum, which we never read);
// everything else still goes to libpng.
#include "platform/sdl/png_rows.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::sdl::PngRows;

// What a picture is made of, in the file's own layout.
struct Form {
    const char* what;
    int colourType;
    int bitDepth = 8;
    int paletteSize = 0;     // entries written to PLTE
    int transparentEntries = 0;  // tRNS entries of a palette
    bool transparentColour = false;  // tRNS for grey or RGB
    bool interlaced = false;
    bool plain = true;  // read by us rather than by libpng
};

int ChannelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// Samples that give every filter something to do: smooth runs, edges, and
// now and then the transparent colour (grey 9; RGB 9, 8, 7) or an index past
// a short palette.
std::vector<unsigned char> Samples(const Form& f, int w, int h) {
    const int channels = ChannelsOf(f.colourType);
    const int bytesPerSample = f.bitDepth == 16 ? 2 : 1;
    const int perByte = f.bitDepth < 8 ? 8 / f.bitDepth : 1;
    const size_t stride = f.bitDepth < 8 ? static_cast<size_t>((w + perByte - 1) / perByte)
                                         : static_cast<size_t>(w) * channels * bytesPerSample;
    std::vector<unsigned char> out(stride * h);
    uint32_t seed = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const size_t x = i % stride, y = i / stride;
        out[i] = static_cast<unsigned char>((seed >> 16) % 7 == 0 ? seed >> 24 : x * 5 + y * 3);
    }
    if (f.bitDepth == 8 && (f.colourType == PNG_COLOR_TYPE_GRAY || f.colourType == PNG_COLOR_TYPE_RGB)) {
        for (int y = 0; y < h; y += 2) {
            unsigned char* p = out.data() + y * stride + (y % w) * channels;
            for (int c = 0; c < channels; ++c) p[c] = static_cast<unsigned char>(9 - c);
        }
    }
    return out;
}

// The palette index past a short palette, written on purpose, is not news.
void Quiet(png_structp, png_const_charp) {}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A PNG of `f` written by libpng with the given row filters, its picture
// data split into IDAT chunks of at most `idatBytes`.
std::string Encode(const Form& f, int w, int h, int filters, size_t idatBytes = 8192) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &file, AppendToString, nullptr);
    // A palette index past the palette is only a warning to libpng's reader.
    png_set_benign_errors(png, 1);
    png_set_IHDR(png, info, w, h, f.bitDepth, f.colourType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(f.paletteSize);
    for (int i = 0; i < f.paletteSize; ++i)
        palette[i] = {static_cast<png_byte>(i * 7), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
    if (f.paletteSize > 0) png_set_PLTE(png, info, palette.data(), f.paletteSize);
    std::vector<png_byte> alphas(f.transparentEntries);
    for (int i = 0; i < f.transparentEntries; ++i) alphas[i] = static_cast<png_byte>(i * 41);
    png_color_16 colour{0, 9, 8, 7, 9};  // index, R, G, B, grey
    if (f.transparentEntries > 0) png_set_tRNS(png, info, alphas.data(), f.transparentEntries, nullptr);
    if (f.transparentColour) png_set_tRNS(png, info, nullptr, 0, &colour);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_compression_buffer_size(png, idatBytes);
    png_write_info(png, info);
    std::vector<unsigned char> samples = Samples(f, w, h);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = samples.data() + y * (samples.size() / h);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

struct Decoded {
    bool begun = false;
    bool plain = false;
    int rows = 0;  // rows decoded before the first failure
    std::string problem;
    std::vector<unsigned char> pixels;  // B, G, R, A
};

Decoded Decode(const std::string& file, bool libpngOnly) {
    Decoded d;
    PngRows rows;
    d.begun = rows.Begin(reinterpret_cast<const unsigned char*>(file.data()), file.size(), libpngOnly);
    d.problem = rows.problem();
    if (!d.begun) return d;
    d.plain = rows.plain();
    const size_t stride = static_cast<size_t>(rows.width()) * 4;
    d.pixels.assign(stride * rows.height(), 0);
    if (rows.interlaced()) {
        d.rows = rows.DecodeAll(d.pixels.data()) ? rows.height() : 0;
    } else {
        while (d.rows < rows.height() && rows.NextRow(d.pixels.data() + d.rows * stride)) ++d.rows;
    }
    d.problem = rows.problem();
    return d;
}

TEST(PngRows, EveryFormDecodesToLibpngsBytes) {
    const std::vector<Form> forms = {
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA},
        {"RGB", PNG_COLOR_TYPE_RGB},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, 0, 0, true},
        {"grey", PNG_COLOR_TYPE_GRAY},
        {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, 0, 0, true},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA},
        {"palette shorter than the indices", PNG_COLOR_TYPE_PALETTE, 8, 200},
        {"palette with some entries transparent", PNG_COLOR_TYPE_PALETTE, 8, 256, 100},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16, 0, 0, false, false, false},
        {"4-bit palette", PNG_COLOR_TYPE_PALETTE, 4, 16, 5, false, false, false},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 1, 0, 0, false, false, false},
        {"interlaced RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0, false, true, false},
    };
    const std::vector<std::pair<const char*, int>> filters = {
        {"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
        {"average", PNG_FILTER_AVG}, {"Paeth", PNG_FILTER_PAETH}, {"each row its best", PNG_ALL_FILTERS},
    };
    // 37 pixels: no multiple of 2, 4 or 8 bytes, whatever the form.
    const int w = 37, h = 23;
    for (const Form& f : forms) {
        for (const auto& [filterName, filter] : filters) {
            SCOPED_TRACE(std::string(f.what) + ", filter " + filterName);
            // Small IDAT chunks: rows and the zlib header cross chunk ends.
            const std::string file = Encode(f, w, h, filter, 64);
            ASSERT_FALSE(file.empty());
            const Decoded ours = Decode(file, false), libpng = Decode(file, true);
            ASSERT_TRUE(libpng.begun && ours.begun);
            EXPECT_EQ(ours.plain, f.plain);
            EXPECT_EQ(ours.rows, h) << ours.problem;
            EXPECT_EQ(libpng.rows, h) << libpng.problem;
            EXPECT_TRUE(ours.pixels == libpng.pixels);
        }
    }
}

TEST(PngRows, RowsCutToTheColumnsAskedForMatchTheWholeRows) {
    const Form rgba{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA};
    const int w = 61, h = 40;
    const std::string file = Encode(rgba, w, h, PNG_ALL_FILTERS, 300);
    const Decoded whole = Decode(file, true);
    ASSERT_EQ(whole.rows, h);
    PngRows rows;
    ASSERT_TRUE(rows.Begin(reinterpret_cast<const unsigned char*>(file.data()), file.size()));
    ASSERT_TRUE(rows.plain());
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> row(stride);
    // Rows above a frame are passed over, then a frame and a narrower one
    // below it; each pixel kept must be the whole row's.
    struct Band {
        int rows, left, right;
    };
    int y = 0;
    for (const Band& b : {Band{10, 40, 40}, Band{15, 17, 40}, Band{15, 20, 31}}) {
        for (int k = 0; k < b.rows; ++k, ++y) {
            SCOPED_TRACE("row " + std::to_string(y));
            ASSERT_TRUE(rows.NextRow(row.data(), b.left, b.right));
            EXPECT_EQ(std::memcmp(row.data() + b.left * 4, whole.pixels.data() + y * stride + b.left * 4,
                                  (b.right - b.left) * 4),
                      0);
        }
    }
    EXPECT_EQ(rows.rowsDone(), h);
    EXPECT_EQ(rows.wholeColumns(), 31);

    // A row cannot reach further right than the rows above it were made.
    PngRows narrow;
    ASSERT_TRUE(narrow.Begin(reinterpret_cast<const unsigned char*>(file.data()), file.size()));
    EXPECT_EQ(narrow.wholeColumns(), w);
    ASSERT_TRUE(narrow.NextRow(row.data(), 0, 20));
    EXPECT_EQ(narrow.wholeColumns(), 20);
    EXPECT_FALSE(narrow.NextRow(row.data(), 0, 21));
    EXPECT_EQ(narrow.rowsDone(), 1);
}

// Hand-made files for damage: an RGBA picture whose rows and stream are
// ours to spoil. Damage stops our reader at the row where it stops libpng,
// save a stream that ends without zlib's checksum: ISA-L, given raw deflate,
// never reads it, so the rows are all there to show.
void PutBigEndian(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

void PutChunk(std::string* out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out->append(body);
    PutBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

constexpr int kW = 20, kH = 12;

struct Parts {
    std::string rows;    // filtered rows, a filter byte before each
    std::string stream;  // zlib's
    int idatChunks = 3;
    std::string between;  // a chunk put after the first IDAT
};

// `rowCount` rows of RGBA, each with filter Paeth.
std::string FilteredRows(int rowCount) {
    std::string rows;
    for (int y = 0; y < rowCount; ++y) {
        rows.push_back(4);
        for (int i = 0; i < kW * 4; ++i) rows.push_back(static_cast<char>((i * 7 + y * 13) % 251));
    }
    return rows;
}

std::string Compress(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

std::string Assemble(const Parts& p) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(&header, kW);
    PutBigEndian(&header, kH);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filter 0, not interlaced
    PutChunk(&png, "IHDR", header);
    const size_t piece = (p.stream.size() + p.idatChunks - 1) / p.idatChunks;
    for (int k = 0; k < p.idatChunks; ++k) {
        PutChunk(&png, "IDAT", p.stream.substr(std::min(p.stream.size(), k * piece), piece));
        if (k == 0 && !p.between.empty()) png += p.between;
    }
    PutChunk(&png, "IEND", "");
    return png;
}

Parts Sound() {
    Parts p;
    p.rows = FilteredRows(kH);
    p.stream = Compress(p.rows);
    return p;
}

// Offset of the n-th IDAT chunk's data.
size_t IdatData(const std::string& png, int n) {
    size_t at = png.find("IDAT");
    for (int k = 0; k < n; ++k) at = png.find("IDAT", at + 4);
    return at + 4;
}

TEST(PngRows, DamagedDataFailsWhereLibpngFailsSaveZlibsChecksum) {
    struct Damage {
        const char* what;
        std::function<std::string()> make;
        bool whole;       // every row decodes
        int goodRows = -1;  // rows that decode before the failure, where it is exact
        bool libpngFailsAlone = false;  // every row's data is there; libpng still fails a row
    };
    const std::vector<Damage> cases = {
        {"sound", [] { return Assemble(Sound()); }, true},
        {"a checksum of the picture data wrong",
         [] {
             std::string png = Assemble(Sound());
             png[IdatData(png, 2) - 9] ^= 1;  // the last byte of the second chunk's checksum
             return png;
         },
         false},
        {"cut inside the second IDAT",
         [] {
             std::string png = Assemble(Sound());
             return png.substr(0, IdatData(png, 1) + 3);
         },
         false},
        {"data for fewer rows than the header says",
         [] {
             Parts p = Sound();
             p.stream = Compress(FilteredRows(8));
             return Assemble(p);
         },
         false, 8},
        {"data for more rows than the header says",
         [] {
             Parts p = Sound();
             p.stream = Compress(FilteredRows(kH + 2));
             return Assemble(p);
         },
         true},
        {"a filter type that does not exist",
         [] {
             Parts p = Sound();
             p.rows[6 * (1 + kW * 4)] = 5;
             p.stream = Compress(p.rows);
             return Assemble(p);
         },
         false, 6},
        {"a deflate block of the reserved type",
         [] {
             Parts p = Sound();
             p.stream[2] |= 0x06;
             return Assemble(p);
         },
         false, 0},
        {"a zlib header whose check fails",
         [] {
             Parts p = Sound();
             p.stream[1] ^= 1;
             return Assemble(p);
         },
         false, 0},
        {"zlib's checksum wrong, which libpng does not read",
         [] {
             Parts p = Sound();
             p.stream.back() ^= 1;
             return Assemble(p);
         },
         true},
        {"zlib's checksum missing",
         [] {
             Parts p = Sound();
             p.stream.resize(p.stream.size() - 4);
             return Assemble(p);
         },
         false, kH, true},
        {"rows nearly blank whose stream lacks zlib's checksum: zlib's input runs out with rows to give",
         [] {
             Parts p;
             // These 13 bytes put the last long match at the stream's very end.
             p.rows = std::string(kH * (1 + kW * 4), '\0');
             for (int i = 0; i < 13; ++i) p.rows[1 + i] = static_cast<char>(i * 37);
             p.stream = Compress(p.rows);
             p.stream.resize(p.stream.size() - 4);
             p.idatChunks = 1;
             return Assemble(p);
         },
         false, kH, true},
        {"another chunk inside the picture data",
         [] {
             Parts p = Sound();
             PutChunk(&p.between, "tEXt", std::string("Comment\0x", 9));
             return Assemble(p);
         },
         false},
        {"the data in one IDAT chunk",
         [] {
             Parts p = Sound();
             p.idatChunks = 1;
             return Assemble(p);
         },
         true},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.make();
        const Decoded ours = Decode(file, false), libpng = Decode(file, true);
        ASSERT_TRUE(ours.begun && libpng.begun);
        EXPECT_TRUE(ours.plain);
        EXPECT_EQ(ours.rows == kH, c.whole || c.libpngFailsAlone) << ours.problem;
        EXPECT_EQ(libpng.rows == kH, c.whole) << libpng.problem;
        if (!c.whole && !c.libpngFailsAlone) {
            EXPECT_EQ(ours.problem, "damaged");
            EXPECT_EQ(ours.rows, libpng.rows);
        }
        if (c.goodRows >= 0) {
            EXPECT_EQ(ours.rows, c.goodRows);
        }
        // The rows both gave are the same rows.
        const size_t both = static_cast<size_t>(std::min(ours.rows, libpng.rows)) * kW * 4;
        EXPECT_EQ(std::memcmp(ours.pixels.data(), libpng.pixels.data(), both), 0);
    }
}

TEST(PngRows, HeadersOutOfTheOrdinaryAreLeftToLibpng) {
    struct Odd {
        const char* what;
        std::function<std::string()> make;
        bool begins;
    };
    const std::string sound = Assemble(Sound());
    const size_t firstIdat = IdatData(sound, 0) - 8;
    const std::vector<Odd> cases = {
        {"an ancillary chunk with a bad checksum, which libpng passes over",
         [&] {
             std::string chunk;
             PutChunk(&chunk, "tEXt", std::string("Title\0x", 7));
             chunk.back() ^= 1;
             return sound.substr(0, firstIdat) + chunk + sound.substr(firstIdat);
         },
         true},
        {"a palette picture with no palette",
         [&] {
             std::string png = sound;
             png[8 + 8 + 9] = 3;  // colour type
             const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
             for (int k = 0; k < 4; ++k) png[8 + 8 + 13 + k] = static_cast<char>(crc >> (24 - 8 * k));
             return png;
         },
         false},
        {"an 8-bit RGBA claiming 30000x30000",
         [&] {
             std::string png = sound;
             std::string side;
             PutBigEndian(&side, 30000);
             png.replace(16, 4, side);
             png.replace(20, 4, side);
             return png;
         },
         false},
    };
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.make();
        const Decoded ours = Decode(file, false), libpng = Decode(file, true);
        EXPECT_FALSE(ours.plain);
        EXPECT_EQ(ours.begun, c.begins);
        EXPECT_EQ(libpng.begun, c.begins);
        EXPECT_EQ(ours.problem, libpng.problem);
        EXPECT_TRUE(ours.pixels == libpng.pixels);
    }
}

}  // namespace
