/*
 * Resolves family names to faces in two stages. Scan reads face names from providers into entries;
 * Shared() does this once per process over the default folders and indexes the entries by folded
 * name. FindFace then derives a series of names from the requested one and passes each to
 * FindFamily, which looks in the manager's own cache and falls back on LoadFamily, where faces are
 * opened under a process-wide lock. A manager's own sources serve only GetFirstFace; lookups by
 * name go to the shared index.
 */
#include "fonts/font_manager.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "fonts/font_substitutions.h"
#include "fonts/true_type_font_file.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// Set on the thread that runs the shared scan and on each thread whose first GetDefault call
// builds its manager. On other threads FindFace ends with null instead of the last-resort family.
thread_local bool threadLastResort = false;

struct SharedFonts {
  std::mutex lock;
  std::shared_ptr<const FontFileProvider> defaultSource = std::make_shared<FontFolders>(0);
  std::vector<FontFileEntry> entries;
  // Folded name -> indexes into entries, in scan order.
  std::unordered_map<std::u16string, std::vector<size_t>> byFamilyName;
  std::unordered_map<std::u16string, std::vector<size_t>> byFullName;
  std::unordered_map<std::u16string, std::shared_ptr<FontFileSource>> sharedFamilies;  // under lock
};

SharedFonts& Shared() {
  // Built once under the static's own lock; every manager of every thread reads it.
  static SharedFonts* shared = [] {
    // Never deleted, so references handed out by Shared() and SharedEntries() stay valid until the
    // process ends. The indexes store positions in entries, so entries must not be reordered or
    // shortened once they are filled.
    auto* s = new SharedFonts();
    s->entries = FontManager::Scan({s->defaultSource});
    for (size_t i = 0; i < s->entries.size(); ++i) {
      for (const auto& name : s->entries[i].familyNames) s->byFamilyName[FoldFamilyName(name)].push_back(i);
      for (const auto& name : s->entries[i].fullNames) s->byFullName[FoldFamilyName(name)].push_back(i);
    }
    threadLastResort = true;
    return s;
  }();
  return *shared;
}

bool IsStyleWord(std::u16string_view word) {
  for (std::u16string_view w : {u"2", u"3", u"UI", u"Black", u"Narrow", u"Light", u"Math"}) {
    if (word == w) return true;
  }
  return false;
}

bool IsTrimmedSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Whether candidate should replace kept for the same style.
bool Replaces(const FontFileEntry& kept, const FontFileEntry& candidate) {
  if (candidate.priority != kept.priority) return candidate.priority > kept.priority;
  if (candidate.inCollection != kept.inCollection) return candidate.inCollection;
  if (candidate.hasCffOutlines != kept.hasCffOutlines) return !candidate.hasCffOutlines;
  return true;
}

// Holds the lock while the faces are opened, so two threads asking for one family open it once and
// share the result. A full name is consulted only when no family has the name. A name found in
// neither index is stored as well, as a source built from no faces, which spares a second search.
std::shared_ptr<FontFileSource> LoadFamily(SharedFonts& shared, std::u16string_view name) {
  const std::u16string key = FoldFamilyName(name);
  std::lock_guard<std::mutex> guard(shared.lock);
  if (auto it = shared.sharedFamilies.find(key); it != shared.sharedFamilies.end() && it->second) return it->second;
  const std::vector<size_t>* candidates = nullptr;
  if (auto it = shared.byFamilyName.find(key); it != shared.byFamilyName.end() && !it->second.empty()) {
    candidates = &it->second;
  } else if (auto full = shared.byFullName.find(key); full != shared.byFullName.end()) {
    candidates = &full->second;
  }
  std::vector<std::pair<int32_t, size_t>> kept;  // style key -> entry, in first-met order
  if (candidates != nullptr) {
    for (size_t index : *candidates) {
      const FontFileEntry& entry = shared.entries[index];
      auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == entry.styleKey; });
      if (it == kept.end()) {
        kept.emplace_back(entry.styleKey, index);
      } else if (Replaces(shared.entries[it->second], entry)) {
        it->second = index;
      }
    }
  }
  std::vector<std::shared_ptr<FontFace>> faces;
  for (const auto& [style, index] : kept) {
    const FontFileEntry& entry = shared.entries[index];
    // The family is stored only after all its faces are open, so an exception here leaves no entry
    // behind and a later request tries again.
    faces.push_back(TrueTypeFontFile().Open(entry.file, entry.fullName));
  }
  auto family = std::make_shared<FontFileSource>(std::u16string(name), faces);
  shared.sharedFamilies[key] = family;
  return family;
}

}  // namespace

FontManager::FontManager() : sources_{Shared().defaultSource} {}

FontManager::FontManager(std::vector<std::shared_ptr<const FontFileProvider>> sources) : sources_(std::move(sources)) {
  for (const auto& source : sources_) {
    if (!source) throw ArgumentNullException("sources");
  }
  // Runs the process-wide scan now if no manager has done so yet, instead of during the first
  // lookup.
  Shared();
}

std::vector<FontFileEntry> FontManager::Scan(const std::vector<std::shared_ptr<const FontFileProvider>>& sources) {
  std::vector<FontFileEntry> entries;
  try {
    TrueTypeFontFile reader;
    for (const auto& source : sources) {
      for (const auto& file : source->GetFontFiles()) reader.EnumerateFaceNames(entries, file, source->Priority());
    }
  } catch (const std::exception&) {
    // Faces gathered from earlier files are dropped as well, so callers get an empty list and not
    // a partial one.
    entries.clear();
  }
  return entries;
}

const std::vector<FontFileEntry>& FontManager::SharedEntries() { return Shared().entries; }

FontManager& FontManager::GetDefault() {
  thread_local std::unique_ptr<FontManager> threadDefault;
  if (!threadDefault) {
    threadDefault = std::make_unique<FontManager>();
    threadLastResort = true;
  }
  return *threadDefault;
}

// Turns any std::exception raised while loading into null, so FindFace can go on to its next name.
// SelectFace runs outside the try block, and what it throws reaches the caller.
std::shared_ptr<FontFace> FontManager::FindFamily(std::u16string_view name, int32_t style) {
  if (name.empty()) return nullptr;
  std::shared_ptr<FontFileSource> family;
  try {
    const std::u16string key = FoldFamilyName(name);
    // This inserts an empty slot before the load begins; the inner catch removes it again, so
    // names that fail to load do not pile up in the cache.
    auto& cached = familyCache_[key];
    if (!cached) {
      try {
        cached = LoadFamily(Shared(), name);
      } catch (...) {
        familyCache_.erase(key);
        throw;
      }
    }
    family = cached;
  } catch (const std::exception&) {
    return nullptr;
  }
  return family->SelectFace(style, false);
}

// Tries the name as given, then trimmed and without leading @ signs, then its substitute, then a
// related or shortened name, and last the last-resort family. The first face found ends the
// search, so a substitute never hides an installed family.
std::shared_ptr<FontFace> FontManager::FindFace(std::u16string_view familyName, int32_t style) {
  if (familyName.empty()) return nullptr;
  if (auto face = FindFamily(familyName, style)) return face;
  size_t first = 0, last = familyName.size();
  while (first < last && IsTrimmedSpace(familyName[first])) ++first;
  while (last > first && IsTrimmedSpace(familyName[last - 1])) --last;
  std::u16string_view t = familyName.substr(first, last - first);
  while (!t.empty() && t.front() == u'@') t.remove_prefix(1);
  if (t.empty()) return nullptr;
  if (auto face = FindFamily(t, style)) return face;
  const auto& substitutions = FontSubstitutions();
  if (auto it = substitutions.find(FoldFamilyName(t)); it != substitutions.end()) {
    // The substitute goes to FindFamily and not back through FindFace, so substitutions are not
    // chained and the search cannot loop.
    if (auto face = FindFamily(it->second, style)) return face;
  }
  const size_t space = t.rfind(u' ');
  std::u16string_view alternative;
  if (t == u"Khmer") {
    alternative = u"Khmer UI";
  } else if (t == u"Lao") {
    alternative = u"Lao UI";
  } else if (t == u"Meiryo") {
    alternative = u"Meiryo UI";
  } else if (t == u"Segoe") {
    alternative = u"Segoe UI";
  } else if (t == u"Ming-Lt-HKSCS-UNI-H") {
    alternative = u"MingLiU_HKSCS";
  } else if (space != std::u16string_view::npos) {
    // Drops just the last word: "Segoe UI Light" becomes "Segoe UI", and no shorter form follows.
    // A name whose only space comes first, as "@ Arial" leaves behind, gives an empty alternative
    // that is skipped.
    alternative = t.substr(0, space);
  }
  if (!alternative.empty()) {
    if (auto face = FindFamily(alternative, style)) return face;
  }
  if (space != std::u16string_view::npos && space != 0 && space + 1 != t.size() &&
      !IsStyleWord(t.substr(space + 1))) {
    if (auto face = FindFamily(t.substr(0, space), style)) return face;
  }
  if (lastResortEnabled_ && threadLastResort) return FindFamily(kLastResortFamily, style);
  return nullptr;
}

std::shared_ptr<FontFace> FontManager::GetFirstFace() {
  // The scan is kept even when it finds nothing, so files added later are not noticed by this
  // manager.
  if (!sourceEntriesBuilt_) {
    sourceEntries_ = Scan(sources_);
    sourceEntriesBuilt_ = true;
  }
  for (const FontFileEntry& entry : sourceEntries_) {
    if (auto face = FindFace(entry.familyName, 0)) return face;
  }
  return nullptr;
}

}  // namespace nelto::fonts
