// Laying out one long word and one long paragraph of ordinary words in DejaVu
// Sans at 12 pt (16 px), at line widths that hold about 1 and about 80
// characters. Time per character should stay flat from 10 KB to 1 MB.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "fonts/font_file_access.h"
#include "fonts/true_type_font_file.h"
#include "fonts/text/text_layout.h"

using namespace nelto::fonts;
using namespace nelto::fonts::text;

namespace {

std::u16string Word(size_t n) {
  std::u16string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(u'a' + (i * 7) % 26));
  return s;
}

std::u16string Paragraph(size_t n) {
  std::mt19937 random(7);
  std::u16string s;
  while (s.size() < n) {
    const size_t length = 2 + random() % 8;
    for (size_t i = 0; i < length && s.size() < n; ++i) s.push_back(static_cast<char16_t>(u'a' + random() % 26));
    if (s.size() < n) s.push_back(u' ');
  }
  return s;
}

double SecondsToLayOut(const std::shared_ptr<FontFace>& face, const std::u16string& text, float width,
                       size_t& lines) {
  EmfPlusStringFormat format;
  const auto start = std::chrono::steady_clock::now();
  TextSource source(text, format, nullptr, std::make_shared<SizedFont>(0, face, false, false, 16.0f), false);
  LaidOutText laidOut(format, {width, LaidOutText::kUnbounded}, {0, 0}, {width, 0});
  LineFitterFactory factory{&laidOut, nullptr};
  TextLayoutEngine engine;
  engine.Layout(source, factory);
  const auto end = std::chrono::steady_clock::now();
  lines = engine.Paragraphs[0]->Lines.size();
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main() {
  const auto face =
      TrueTypeFontFile().Open(FontFileAccess::ForPath(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), u"");
  // A character of DejaVu Sans is about 0.6 em, 9.6 px at 16 px; the two
  // margins take 2 x 16 / 6 px.
  const float margins = 2 * 16.0f / 6;
  std::printf("%-10s %-9s %10s %10s %14s\n", "text", "width", "chars", "lines", "ns per char");
  for (const char* kind : {"word", "paragraph"}) {
    for (float chars : {1.0f, 80.0f}) {
      for (size_t n : {size_t{10000}, size_t{100000}, size_t{1000000}}) {
        const std::u16string text = kind[0] == 'w' ? Word(n) : Paragraph(n);
        size_t lines = 0;
        double seconds = 1e30;
        for (int round = 0; round < 3; ++round) {
          seconds = std::min(seconds, SecondsToLayOut(face, text, margins + chars * 9.6f, lines));
        }
        std::printf("%-10s ~%-3.0f chars %10zu %10zu %14.1f\n", kind, chars, n, lines, seconds * 1e9 / n);
      }
    }
  }
  return 0;
}
