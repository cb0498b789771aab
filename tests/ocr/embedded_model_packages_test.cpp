// The model packages that the build packs and embeds in the library: their
// index, their resources, plain outer archives around encrypted model archives,
// and model files that come out as the recogniser's files went in.
#include <gtest/gtest.h>
#include <zip.h>

#include <pugixml.hpp>

#include "foundation/utf.h"
#include "ocr/embedded_resources.h"
#include "ocr/ocr_test_support.h"
#include "ocr/resource_collection.h"
#include "ocr/zip_archive.h"
#include "ocr/zip_stream_resource.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;

// What one embedded package must hold. The tests below all walk this table, so a model file added
// to or dropped from the build has to be changed here as well.
struct Expected {
  const char* resource;
  const char* collection;
  struct Item {
    const char16_t* name;
    const char* entry;
    const char16_t* version;
    // The complete list: its size is compared with the entries of the inner archive and with the
    // files extracted, so an extra file fails as surely as a missing one.
    std::vector<std::string> files;
  };
  std::vector<Item> items;
  const char* modelFolder;  // where the build assembled the model files
};

std::vector<Expected> Packages() {
  return {
      {"Nelto.OCR.Resources.CommonModel-ResourcesAll", "Model",
       {{u"dec", "dec.zip", u"", {"dec_info", "dec_model", "dec_params"}},
        {u"cls", "cls.zip", u"", {"cls_info", "cls_model", "cls_params"}}},
       NELTO_BINARY_DIR "/models/common"},
      {"Nelto.OCR.Resources.EnglishModel-ResourceAll", "English",
       {{u"rec", "rec.zip", u"1.01", {"keys.txt", "rec_info", "rec_model", "rec_params"}}},
       NELTO_BINARY_DIR "/models/English_1.01"},
  };
}

// Throws because a helper that returns a value cannot use ASSERT; the test framework reports the
// exception as a failure of the calling test.
std::span<const uint8_t> Embedded(const char* name) {
  const auto bytes = EmbeddedResources::Find(name);
  if (!bytes) throw std::runtime_error(std::string("not embedded: ") + name);
  return *bytes;
}

// Gives one encryption method for each entry, in archive order. The method stands in the zip's
// directory, so no password is needed to read it.
std::vector<uint16_t> EncryptionMethods(std::span<const uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so the bytes must
  // outlive the archive opened on them.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  std::vector<uint16_t> methods;
  if (!archive) return methods;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    methods.push_back(stat.encryption_method);
  }
  // Closes the archive without writing anything back.
  zip_discard(archive);
  return methods;
}

TEST(EmbeddedModelPackagesTest, TheIndexHoldsOnlyTheDeclarationAndTheRoot) {
  for (const Expected& package : Packages()) {
    const ZipArchive archive(Embedded(package.resource));
    const std::vector<uint8_t> index = archive.Read(archive.Find("data.xml"));
    pugi::xml_document document;
    // parse_full keeps the declaration, comments, processing instructions and doctype that
    // pugixml's default parsing drops. Without it the list of node kinds below could not show a
    // stray comment, nor the declaration it expects.
    ASSERT_TRUE(document.load_buffer(index.data(), index.size(), pugi::parse_full)) << package.resource;
    std::vector<pugi::xml_node_type> kinds;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) kinds.push_back(node.type());
    EXPECT_EQ(kinds, (std::vector<pugi::xml_node_type>{pugi::node_declaration, pugi::node_element})) << package.resource;
    EXPECT_STREQ(document.last_child().name(), "resourcecollection");
    EXPECT_STREQ(document.last_child().attribute("name").value(), package.collection);
  }
}

TEST(EmbeddedModelPackagesTest, PackagesLoadWithTheirCollectionsAndZipResources) {
  for (const Expected& package : Packages()) {
    const std::span<const uint8_t> bytes = Embedded(package.resource);
    // The embedded bytes are copied because the stream is built from a vector of its own.
    const auto collection =
        ResourceCollection::Load(std::make_shared<MemoryStream>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    EXPECT_EQ(ToUtf8(collection->Name()), package.collection);
    ASSERT_EQ(collection->Resources().size(), package.items.size());
    const ZipArchive outer(bytes);
    for (const Expected::Item& item : package.items) {
      // The cast gives null both for a name the collection lacks and for a resource of another
      // kind, so the one check covers both.
      const auto resource = std::dynamic_pointer_cast<ZipStreamResource>(collection->Get(item.name));
      ASSERT_NE(resource, nullptr) << ToUtf8(item.name);
      EXPECT_EQ(resource->Version(), item.version);
      EXPECT_NO_THROW(outer.Find(item.entry)) << item.entry;
    }
  }
}

// There are two layers: the outer zip must be readable without a password, and every entry of the
// model archives inside it must use the traditional PKWARE encryption.
TEST(EmbeddedModelPackagesTest, OuterPackagesArePlainAndModelArchivesEncrypted) {
  for (const Expected& package : Packages()) {
    const std::span<const uint8_t> bytes = Embedded(package.resource);
    for (uint16_t method : EncryptionMethods(bytes)) EXPECT_EQ(method, ZIP_EM_NONE) << package.resource;
    const ZipArchive outer(bytes);
    for (const Expected::Item& item : package.items) {
      const std::vector<uint8_t> inner = outer.Read(outer.Find(item.entry));
      const std::vector<uint16_t> methods = EncryptionMethods(inner);
      // An inner archive that cannot be opened gives an empty list and fails here, before the loop
      // could pass over nothing.
      ASSERT_EQ(methods.size(), item.files.size()) << item.entry;
      for (uint16_t method : methods) EXPECT_EQ(method, ZIP_EM_TRAD_PKWARE) << item.entry;
    }
  }
}

TEST(EmbeddedModelPackagesTest, ModelArchivesExtractWithThePasswordToTheRecognisersFiles) {
  for (const Expected& package : Packages()) {
    const std::span<const uint8_t> bytes = Embedded(package.resource);
    const auto collection =
        ResourceCollection::Load(std::make_shared<MemoryStream>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    for (const Expected::Item& item : package.items) {
      // A new directory for each item, so that the count below sees the files of this archive
      // alone; the common package has two, dec and cls, with three files each.
      testing::ScratchDirectory scratch;
      std::dynamic_pointer_cast<ZipStreamResource>(collection->Get(item.name))->ExtractTo(scratch.Path().u16string(), true);
      EXPECT_EQ(testing::FilesIn(scratch.Path()).size(), item.files.size()) << item.entry;
      // The extracted files are compared byte for byte with those the build assembled before
      // packing, which shows that packing, encryption and extraction together change nothing.
      for (const std::string& file : item.files)
        EXPECT_EQ(testing::ReadBytes(scratch.Path() / file), testing::ReadBytes(fs::path(package.modelFolder) / file))
            << file;
    }
  }
}

}  // namespace
}  // namespace nelto::ocr
