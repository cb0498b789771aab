// Renders known English text into test pages, so that recognition tests compare
// against text we chose rather than text we read back. Writes, into the output
// folder:
//   page.png, page.jpg, page.tif  one 1240 x 600 page of five lines (RGB, 300 dpi)
//   page.txt                      the five lines, LF after each
//   page.boxes                    the ink box of each line as "x,y,w,h"
//   page_rot90.png                the same page turned a quarter clockwise
//   page_rot180.png, page_rot270.png  the same page turned a half and three quarters
//   page_line.png, page_line.txt, page_line.boxes  a 1240 x 200 strip of the first line alone
//   page_a4.png, page_a4.txt      a full A4 page at 300 dpi (2480 x 3508)
//   page_a4_rot{90,180,270}.png   that page turned
//   page_a4_skew{2,-3}.png, page_a4_skew{2,-3}.boxes  and skewed, each line's ink box
//   page_sparse.png, page_sparse.txt, page_sparse.boxes
//                                 an A4 page of eight short lines, 8-bit grey at 300 dpi
//   page_sparse_{150,600}dpi.png  the same page drawn at 150 and 600 dpi
//   page_sparse_g4.tif            the same page in 1 bit, CCITT Group 4
//   page_sparse_grey.jpg          and as a grey JPEG
//   page_sparse_rot{90,180,270}.png  the sparse page turned clockwise
//   page_sparse_skew{2,-3}.png, page_sparse_skew{2,-3}.boxes
//                                 the sparse page drawn with its lines turned 2 and -3
//                                 degrees (clockwise positive), each line's ink box
//
// Pages are turned by moving pixels and skewed by FreeType drawing turned
// glyphs, so neither depends on the code under test.
//
// usage: make_test_page FONT.ttf OUTPUT_FOLDER
#include <ft2build.h>
#include FT_FREETYPE_H

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 300;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

// A grey page: 255 is paper, 0 full ink. Kept grey while drawing so that glyph
// coverage blends simply; written out as RGB.
struct Page {
  int width, height;
  std::vector<std::uint8_t> grey;
  Page(int w, int h) : width(w), height(h), grey(static_cast<std::size_t>(w) * h, 255) {}

  std::vector<std::uint8_t> rgb() const {
    std::vector<std::uint8_t> out(grey.size() * 3);
    for (std::size_t i = 0; i < grey.size(); ++i) out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = grey[i];
    return out;
  }

  // Quarter turns clockwise.
  Page turned(int quarters) const {
    Page r = *this;
    for (int q = 0; q < quarters; ++q) r = r.rotatedClockwise();
    return r;
  }

  Page rotatedClockwise() const {
    Page r(height, width);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        r.grey[static_cast<std::size_t>(x) * r.width + (height - 1 - y)] = grey[static_cast<std::size_t>(y) * width + x];
    return r;
  }
};

class Renderer {
 public:
  explicit Renderer(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType init failed");
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) throw std::runtime_error("cannot open font " + fontPath);
  }
  ~Renderer() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void setPixelSize(int px) {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)) != 0) throw std::runtime_error("bad pixel size");
  }
  int lineHeight() const { return static_cast<int>(face_->size->metrics.height >> 6); }

  int advanceWidth(const std::string& text) {
    int pen = 0;
    for (unsigned char c : text) {
      if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) throw std::runtime_error("glyph missing");
      pen += static_cast<int>(face_->glyph->advance.x >> 6);
    }
    return pen;
  }

  // Draws ASCII text with its baseline starting at (x, baseline), the line
  // turned by degrees clockwise about that point; returns the ink box.
  Box drawTurned(Page& page, const std::string& text, int x, int baseline, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    // FreeType's y axis points up, the page's down: a clockwise turn on the
    // page is a negative angle there.
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536));
    m.xy = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536));
    m.yx = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536));
    m.yy = m.xx;
    Box ink{page.width, page.height, 0, 0};
    double penX = x, penY = baseline;
    for (unsigned char c : text) {
      const double fx = std::floor(penX), fy = std::floor(penY);
      FT_Vector delta{static_cast<FT_Pos>(std::lround((penX - fx) * 64)), static_cast<FT_Pos>(std::lround(-(penY - fy) * 64))};
      FT_Set_Transform(face_, &m, &delta);
      if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) throw std::runtime_error("glyph missing");
      blit(page, static_cast<int>(fx), static_cast<int>(fy), ink);
      penX += static_cast<double>(face_->glyph->advance.x) / 64;
      penY -= static_cast<double>(face_->glyph->advance.y) / 64;
    }
    FT_Set_Transform(face_, nullptr, nullptr);
    return ink;
  }

  // Draws ASCII text with its baseline at y; returns the ink box.
  Box draw(Page& page, const std::string& text, int x, int baseline) {
    Box ink{page.width, page.height, 0, 0};
    int pen = x;
    for (unsigned char c : text) {
      if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) throw std::runtime_error("glyph missing");
      blit(page, pen, baseline, ink);
      pen += static_cast<int>(face_->glyph->advance.x >> 6);
    }
    return ink;
  }

 private:
  // The rendered glyph with its origin at (x, baseline), widening ink.
  void blit(Page& page, int x, int baseline, Box& ink) {
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const int gx = x + g->bitmap_left;
    const int gy = baseline - g->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int coverage = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
        const int px = gx + static_cast<int>(col), py = gy + static_cast<int>(row);
        if (coverage == 0 || px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
        std::uint8_t& dst = page.grey[static_cast<std::size_t>(py) * page.width + px];
        dst = static_cast<std::uint8_t>(std::min<int>(dst, 255 - coverage));
        ink.left = std::min(ink.left, px);
        ink.top = std::min(ink.top, py);
        ink.right = std::max(ink.right, px + 1);
        ink.bottom = std::max(ink.bottom, py + 1);
      }
    }
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// RGB at libpng's default compression, or 8-bit grey at level 1 (the large
// pages: drawing them must not slow the build down).
void writePng(const Page& page, const std::string& path, bool grey = false, int dpi = kDpi) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("libpng failed on " + path);
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (grey) png_set_compression_level(png, 1);
  const auto ppm = static_cast<png_uint_32>(dpi / 0.0254 + 0.5);
  png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const std::vector<std::uint8_t> pixels = grey ? page.grey : page.rgb();
  const std::size_t rowBytes = static_cast<std::size_t>(page.width) * (grey ? 1 : 3);
  for (int y = 0; y < page.height; ++y) png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// RGB, or one grey component as a scanner's grey mode writes it.
void writeJpeg(const Page& page, const std::string& path, bool grey = false) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(page.width);
  cinfo.image_height = static_cast<JDIMENSION>(page.height);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  cinfo.density_unit = 1;
  cinfo.X_density = cinfo.Y_density = kDpi;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> samples = grey ? page.grey : page.rgb();
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = samples.data() + static_cast<std::size_t>(cinfo.next_scanline) * page.width * cinfo.input_components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

// RGB, LZW; or, bilevel, the page as a fax or a line-art scan leaves it:
// 1 bit, ink below half grey, CCITT Group 4, 0 for white as such files
// usually have it.
void writeTiff(const Page& page, const std::string& path, bool bilevel = false) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) throw std::runtime_error("cannot write " + path);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(page.width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.height));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, bilevel ? 1 : 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(bilevel ? page.height : 64));
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(kDpi));
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(kDpi));
  std::vector<std::uint8_t> row(bilevel ? static_cast<std::size_t>(page.width + 7) / 8 : static_cast<std::size_t>(page.width) * 3);
  for (int y = 0; y < page.height; ++y) {
    const std::uint8_t* grey = page.grey.data() + static_cast<std::size_t>(y) * page.width;
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < page.width; ++x) {
      const auto i = static_cast<std::size_t>(x);
      if (!bilevel)
        row[3 * i] = row[3 * i + 1] = row[3 * i + 2] = grey[x];
      else if (grey[x] < 128)
        row[i / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    if (TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) < 0) {
      TIFFClose(tif);
      throw std::runtime_error("libtiff failed on " + path);
    }
  }
  TIFFClose(tif);
}

void writeText(const std::vector<std::string>& lines, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Short lines of common words in a plain face: a clean page on which the
// recogniser is expected to read every character right.
const std::vector<std::string> kPageLines = {
    "The quick brown fox jumps",
    "over the lazy sleeping dog.",
    "Seven bright stars shine",
    "above the quiet harbour.",
    "Pack my box with five jugs.",
};

const char* const kA4Text =
    "Scanning a printed page is the most common task of this library. The host hands over a "
    "picture, the scanner writes it to a temporary file, and the recogniser reads the text line "
    "by line. Each line comes back with a box, a score and the words themselves. A page like this "
    "one holds about forty lines of ordinary text at twelve points, printed at three hundred dots "
    "per inch, which is what an office scanner delivers by default. The recogniser has to find the "
    "lines, cut them into words and read every character, so its time grows with the amount of "
    "text on the page rather than with the size of the picture alone. Measuring it on a full page "
    "gives a fair figure for the work that a host waits for when it scans a letter, an invoice or "
    "a report. The library adds its own work around that call: reading the input, decoding the "
    "picture, padding it, writing the file and turning the answer into result objects. That share "
    "should stay small next to the recognition itself. ";

// A sparse page: a few short lines, as on a letter, a receipt or a form.
const std::vector<std::string> kSparseLines = {
    "Dear customer, thank you for your order.",
    "Your parcel left our store this morning",
    "and should reach you within three days.",
    "Please keep this letter with the invoice.",
    "Order number 48213 of the twelfth of May",
    "Total amount paid: 129.50 pounds",
    "Questions are welcome at our help desk.",
    "With kind regards, the shipping team",
};

std::string boxText(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right - b.left) + "," +
         std::to_string(b.bottom - b.top);
}

// The sparse page at a resolution, its lines turned by degrees; the ink box of
// each line goes to boxes.
Page drawSparse(Renderer& r, int dpi, double degrees, std::vector<std::string>* boxes) {
  const auto at = [dpi](int px300) { return px300 * dpi / kDpi; };
  r.setPixelSize(at(50));
  Page page(at(2480), at(3508));
  for (std::size_t i = 0; i < kSparseLines.size(); ++i) {
    const Box ink = r.drawTurned(page, kSparseLines[i], at(250), at(400 + static_cast<int>(i) * 120), degrees);
    if (ink.empty()) throw std::runtime_error("a line drew no ink");
    if (boxes) boxes->push_back(boxText(ink));
  }
  return page;
}

std::vector<std::string> wrap(Renderer& r, const std::string& text, int maxWidth, std::size_t maxLines) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (lines.size() < maxLines) {
    if (!(words >> word)) {
      words.clear();
      words.str(text);
      continue;
    }
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (r.advanceWidth(candidate) > maxWidth && !line.empty()) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_test_page FONT.ttf OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::string dir = argv[2];
    Renderer r(argv[1]);

    // 56 px is about 13.5 pt at 300 dpi: ordinary body text on a scan.
    r.setPixelSize(56);
    Page page(1240, 600);
    std::vector<std::string> boxes;
    const int pitch = 100, margin = 80;
    for (std::size_t i = 0; i < kPageLines.size(); ++i) {
      const Box ink = r.draw(page, kPageLines[i], margin, margin + 40 + static_cast<int>(i) * pitch);
      if (ink.empty()) throw std::runtime_error("a line drew no ink");
      boxes.push_back(std::to_string(ink.left) + "," + std::to_string(ink.top) + "," +
                      std::to_string(ink.right - ink.left) + "," + std::to_string(ink.bottom - ink.top));
    }
    writePng(page, dir + "/page.png");
    writeJpeg(page, dir + "/page.jpg");
    writeTiff(page, dir + "/page.tif");
    writeText(kPageLines, dir + "/page.txt");
    writeText(boxes, dir + "/page.boxes");
    writePng(page.rotatedClockwise(), dir + "/page_rot90.png");
    writePng(page.turned(2), dir + "/page_rot180.png");
    writePng(page.turned(3), dir + "/page_rot270.png");
    {
      Page strip(1240, 200);
      const Box ink = r.draw(strip, kPageLines[0], margin, 120);
      writePng(strip, dir + "/page_line.png");
      writeText({kPageLines[0]}, dir + "/page_line.txt");
      writeText({boxText(ink)}, dir + "/page_line.boxes");
    }

    // A4 at 300 dpi with 12 pt text (50 px) and a 1.5 line pitch.
    r.setPixelSize(50);
    Page a4(2480, 3508);
    const int a4Margin = 200, a4Pitch = 75;
    const auto a4Lines = wrap(r, kA4Text, a4.width - 2 * a4Margin,
                              static_cast<std::size_t>((a4.height - 2 * a4Margin) / a4Pitch));
    for (std::size_t i = 0; i < a4Lines.size(); ++i)
      r.draw(a4, a4Lines[i], a4Margin, a4Margin + 50 + static_cast<int>(i) * a4Pitch);
    writePng(a4, dir + "/page_a4.png");
    writeText(a4Lines, dir + "/page_a4.txt");
    for (int q = 1; q < 4; ++q) writePng(a4.turned(q), dir + "/page_a4_rot" + std::to_string(q * 90) + ".png", true);
    for (int degrees : {2, -3}) {
      // Turned about the page's middle, as a page laid askew on a scanner:
      // each line's start moves with it.
      Page skewed(2480, 3508);
      std::vector<std::string> boxes;
      const double a = degrees * 3.14159265358979323846 / 180;
      for (std::size_t i = 0; i < a4Lines.size(); ++i) {
        const double x = a4Margin - skewed.width / 2.0;
        const double y = a4Margin + 50 + static_cast<double>(i) * a4Pitch - skewed.height / 2.0;
        const int tx = static_cast<int>(std::lround(skewed.width / 2.0 + x * std::cos(a) - y * std::sin(a)));
        const int ty = static_cast<int>(std::lround(skewed.height / 2.0 + x * std::sin(a) + y * std::cos(a)));
        boxes.push_back(boxText(r.drawTurned(skewed, a4Lines[i], tx, ty, degrees)));
      }
      const std::string name = dir + "/page_a4_skew" + std::to_string(degrees);
      writePng(skewed, name + ".png", true);
      writeText(boxes, name + ".boxes");
    }

    std::vector<std::string> sparseBoxes;
    const Page sparse = drawSparse(r, kDpi, 0, &sparseBoxes);
    writePng(sparse, dir + "/page_sparse.png", true);
    writeTiff(sparse, dir + "/page_sparse_g4.tif", true);
    writeJpeg(sparse, dir + "/page_sparse_grey.jpg", true);
    writeText(kSparseLines, dir + "/page_sparse.txt");
    writeText(sparseBoxes, dir + "/page_sparse.boxes");
    for (int q = 1; q < 4; ++q)
      writePng(sparse.turned(q), dir + "/page_sparse_rot" + std::to_string(q * 90) + ".png", true);
    for (int dpi : {150, 600}) writePng(drawSparse(r, dpi, 0, nullptr), dir + "/page_sparse_" + std::to_string(dpi) + "dpi.png", true, dpi);
    for (int degrees : {2, -3}) {
      std::vector<std::string> boxes;
      const std::string name = dir + "/page_sparse_skew" + std::to_string(degrees);
      writePng(drawSparse(r, kDpi, degrees, &boxes), name + ".png", true);
      writeText(boxes, name + ".boxes");
    }
  } catch (const std::exception& e) {
    std::cerr << "make_test_page: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
