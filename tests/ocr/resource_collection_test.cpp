// Reading resource packages: the index's top-level rule, the required
// attributes, the resource kinds, nesting, and the lookup by name.
#include "ocr/resource_collection.h"

#include <gtest/gtest.h>

#include "foundation/utf.h"
#include "ocr/ocr_test_support.h"
#include "ocr/resource_type_registry.h"
#include "ocr/zip_fixture.h"
#include "ocr/zip_stream_resource.h"

namespace nelto::ocr {
namespace {

using testing::ZipFixture;

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* kNotCorrect = "Resource file is not correct.";

enum class SomeOtherEnum { Value };

std::shared_ptr<Stream> StreamOf(const std::vector<uint8_t>& bytes) { return std::make_shared<MemoryStream>(bytes); }

std::shared_ptr<ResourceCollection> LoadPackage(const ZipFixture& package) {
  return ResourceCollection::Load(StreamOf(package.Bytes()));
}

std::string ReadAllText(Stream& stream) {
  stream.SetPosition(0);
  std::string text(static_cast<size_t>(stream.Length()), '\0');
  stream.ReadFully(std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), text.size()));
  return text;
}

// The outer message of a failed load and the message of the failure it wraps.
std::pair<std::string, std::string> LoadFailure(const ZipFixture& package) {
  try {
    LoadPackage(package);
  } catch (const ResourceException& failure) {
    return {failure.what(), testing::InnerMessage(failure)};
  }
  return {"loaded", ""};
}

TEST(ResourceCollectionTest, TheIndexMustHoldExactlyTwoTopLevelNodesEndingInTheRoot) {
  const std::string root = "<resourcecollection name=\"Pack\"><r name=\"a\" type=\"BinaryStream\" filename=\"a.bin\"/></resourcecollection>";
  struct Case {
    const char* what;
    std::string index;
    const char* inner;  // null: loads
  } cases[] = {
      {"declaration and root", kDeclaration + root, nullptr},
      {"comment before the root, no declaration", "<!-- made by hand -->\n" + root, nullptr},
      {"declaration, comment and root", kDeclaration + std::string("<!-- c -->") + root, "Resource main file not correct."},
      {"root alone", root, "Resource main file not correct."},
      {"root then a comment", root + "<!-- after -->", "Resource main file not correct."},
      {"document type counts as a node", kDeclaration + std::string("<!DOCTYPE resourcecollection>") + root,
       "Resource main file not correct."},
      {"another root name", std::string(kDeclaration) + "<resources name=\"Pack\"/>", "Resource main file not correct."},
      {"root name in another case", std::string(kDeclaration) + "<ResourceCollection name=\"Pack\"/>",
       "Resource main file not correct."},
      {"malformed XML", std::string(kDeclaration) + "<resourcecollection name=\"Pack\">", "Can't find \"data.xml\" file in resources."},
  };
  for (const Case& c : cases) {
    ZipFixture package;
    package.Add("data.xml", c.index).Add("a.bin", "bytes");
    const auto [outer, inner] = LoadFailure(package);
    if (!c.inner) {
      EXPECT_EQ(outer, "loaded") << c.what << ": " << inner;
    } else {
      EXPECT_EQ(outer, kNotCorrect) << c.what;
      EXPECT_EQ(inner, c.inner) << c.what;
    }
  }
}

TEST(ResourceCollectionTest, MissingPiecesFailTheWholeLoad) {
  const auto index = [](const std::string& body) {
    return kDeclaration + std::string("<resourcecollection name=\"Pack\">") + body + "</resourcecollection>";
  };
  struct Case {
    const char* what;
    ZipFixture package;
  } cases[] = {
      {"no data.xml", ZipFixture().Add("a.bin", "x")},
      {"root without name", ZipFixture().Add("data.xml", std::string(kDeclaration) + "<resourcecollection/>")},
      {"resource without name", ZipFixture().Add("data.xml", index("<r type=\"BinaryStream\" filename=\"a\"/>")).Add("a", "x")},
      {"resource without type", ZipFixture().Add("data.xml", index("<r name=\"a\" filename=\"a\"/>")).Add("a", "x")},
      {"resource without filename", ZipFixture().Add("data.xml", index("<r name=\"a\" type=\"BinaryStream\"/>"))},
      {"missing entry", ZipFixture().Add("data.xml", index("<r name=\"a\" type=\"BinaryStream\" filename=\"gone\"/>"))},
  };
  for (const Case& c : cases) {
    const auto [outer, inner] = LoadFailure(c.package);
    EXPECT_EQ(outer, kNotCorrect) << c.what;
    EXPECT_FALSE(inner.empty()) << c.what;
  }
  EXPECT_EQ(LoadFailure(ZipFixture().Add("a.bin", "x")).second, "Can't find \"data.xml\" file in resources.");
}

TEST(ResourceCollectionTest, BytesThatAreNoZipArchiveAreNotAPackage) {
  for (const std::string& bytes : {std::string(), std::string("PK\x03\x04 broken"), std::string(4096, 'x')}) {
    try {
      ResourceCollection::Load(StreamOf(std::vector<uint8_t>(bytes.begin(), bytes.end())));
      FAIL() << "loaded";
    } catch (const ResourceException& failure) {
      EXPECT_STREQ(failure.what(), kNotCorrect);
    }
  }
  EXPECT_THROW(ResourceCollection::Load(nullptr), ResourceException);
}

TEST(ResourceCollectionTest, ResourcesKeepTheirKindNameVersionAndBytesInIndexOrder) {
  const std::vector<uint8_t> inner = ZipFixture().Add("x.txt", "inner").Bytes();
  ZipFixture package;
  package.Add("data.xml", std::string(kDeclaration) +
                              "<resourcecollection name=\"Pack\">\n"
                              "  text between resources is skipped\n"
                              "  <!-- so are comments -->\n"
                              "  <resource name=\"rec\" type=\"ZipStream\" version=\"1.01\" filename=\"rec.zip\"/>\n"
                              "  <resource name=\"plain\" type=\"ZipStream\" filename=\"rec.zip\"/>\n"
                              "  <resource name=\"blob\" type=\"BinaryStream\" filename=\"blob.bin\"/>\n"
                              "  <resource name=\"blob\" type=\"BinaryStream\" filename=\"other.bin\"/>\n"
                              "</resourcecollection>\n")
      .Add("rec.zip", inner)
      .Add("blob.bin", "first")
      .Add("other.bin", "second");
  const auto collection = LoadPackage(package);
  EXPECT_EQ(collection->Name(), u"Pack");
  EXPECT_EQ(collection->Type(), ResourceType::ResourceCollection);
  ASSERT_EQ(collection->Resources().size(), 4u);

  const auto rec = std::dynamic_pointer_cast<ZipStreamResource>(collection->Get(u"rec"));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->Version(), u"1.01");
  EXPECT_EQ(rec->GetStream()->Position(), 0);
  EXPECT_EQ(ReadAllText(*rec->GetStream()), std::string(inner.begin(), inner.end()));
  const auto plain = std::dynamic_pointer_cast<ZipStreamResource>(collection->Get(u"plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Version(), u"");

  // Two resources of one name: the first in index order wins.
  const auto blob = collection->Get(u"blob");
  EXPECT_EQ(blob->Type(), ResourceType::BinaryStream);
  EXPECT_EQ(ReadAllText(*blob->GetStream()), "first");
}

TEST(ResourceCollectionTest, GetComparesNamesExactly) {
  ZipFixture package;
  package.Add("data.xml", std::string(kDeclaration) +
                              "<resourcecollection name=\"Pack\"><r name=\"Rec\" type=\"BinaryStream\" filename=\"a\"/>"
                              "</resourcecollection>")
      .Add("a", "x");
  const auto collection = LoadPackage(package);
  for (const char16_t* name : {u"rec", u"Rec ", u"REC", u""}) {
    try {
      collection->Get(name);
      FAIL() << ToUtf8(name);
    } catch (const ArgumentException& failure) {
      EXPECT_EQ(std::string(failure.what()).rfind("Can't find resource \"" + ToUtf8(name) + "\"", 0), 0u) << failure.what();
      EXPECT_EQ(failure.ParamName(), "name");
    }
  }
}

TEST(ResourceCollectionTest, NestedCollectionsAreReadRecursivelyUnderTheirDescribedName) {
  const std::vector<uint8_t> nested =
      ZipFixture()
          .Add("data.xml", std::string(kDeclaration) +
                               "<resourcecollection name=\"OwnName\"><r name=\"leaf\" type=\"BinaryStream\" "
                               "filename=\"leaf.bin\"/></resourcecollection>")
          .Add("leaf.bin", "leaf bytes")
          .Bytes();
  const auto outer = [&](const char* type) {
    ZipFixture package;
    package.Add("data.xml", std::string(kDeclaration) + "<resourcecollection name=\"Outer\"><r name=\"child\" type=\"" +
                                type + "\" filename=\"child.zip\"/></resourcecollection>")
        .Add("child.zip", nested);
    return package;
  };
  // "ResourceCollection", and any type text the registry does not know.
  for (const char* type : {"ResourceCollection", "Folder", "binarystream"}) {
    const auto collection = LoadPackage(outer(type));
    const auto child = std::dynamic_pointer_cast<ResourceCollection>(collection->Get(u"child"));
    ASSERT_NE(child, nullptr) << type;
    EXPECT_EQ(child->Name(), u"child") << type;
    EXPECT_EQ(ReadAllText(*child->Get(u"leaf")->GetStream()), "leaf bytes") << type;
  }
}

TEST(ResourceCollectionTest, ALowerCaseZipStreamTypeReadsAPlainArchiveAsAPackageAndFails) {
  ZipFixture package;
  package.Add("data.xml", std::string(kDeclaration) +
                              "<resourcecollection name=\"English\"><resource name=\"rec\" type=\"zipstream\" "
                              "version=\"1.01\" filename=\"rec.zip\"/></resourcecollection>")
      .Add("rec.zip", ZipFixture().Add("rec_model", "m").Bytes());
  const auto [outer, inner] = LoadFailure(package);
  EXPECT_EQ(outer, kNotCorrect);
  EXPECT_EQ(inner, kNotCorrect);
}

TEST(ResourceCollectionTest, APackageThatContainsItselfStopsAtTheNestingCap) {
  // Each level holds the next one; deeper than any real package.
  std::vector<uint8_t> level = ZipFixture()
                                   .Add("data.xml", std::string(kDeclaration) + "<resourcecollection name=\"leaf\"/>")
                                   .Bytes();
  for (int depth = 0; depth < 40; ++depth) {
    level = ZipFixture()
                .Add("data.xml", std::string(kDeclaration) +
                                     "<resourcecollection name=\"n\"><r name=\"c\" type=\"ResourceCollection\" "
                                     "filename=\"c.zip\"/></resourcecollection>")
                .Add("c.zip", level)
                .Bytes();
  }
  EXPECT_THROW(ResourceCollection::Load(StreamOf(level)), ResourceException);
}

TEST(ResourceCollectionTest, ResourcesSharingOneLargeEntryCannotTogetherExhaustMemory) {
  // Zeros deflate a thousandfold, and any number of index elements may name the
  // same entry: a package of a few hundred kilobytes would otherwise hold
  // gigabytes once loaded.
  const size_t half = static_cast<size_t>(ResourceCollection::kMaxTotalBytes / 2) + 1;
  ZipFixture package;
  package.Add("data.xml", std::string(kDeclaration) +
                              "<resourcecollection name=\"Pack\">"
                              "<r name=\"a\" type=\"BinaryStream\" filename=\"zeros.bin\"/>"
                              "<r name=\"b\" type=\"BinaryStream\" filename=\"zeros.bin\"/>"
                              "</resourcecollection>");
  package.Add("zeros.bin", std::vector<uint8_t>(half));
  const auto [outer, inner] = LoadFailure(package);
  EXPECT_EQ(outer, kNotCorrect);
  EXPECT_EQ(inner, "An archive entry is too large.");
}

TEST(ResourceTypeRegistryTest, NamesAndValuesBothWaysInRegistrationOrder) {
  const ResourceTypeRegistry& registry = ResourceTypeRegistry::Instance();
  EXPECT_EQ(&registry, &ResourceTypeRegistry::Instance());
  const std::vector<ResourceType> values = registry.Values<ResourceType>();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], ResourceType::ResourceCollection);
  EXPECT_EQ(values[1], ResourceType::ZipStream);
  EXPECT_EQ(values[2], ResourceType::BinaryStream);
  EXPECT_EQ(registry.NameOf(ResourceType::ZipStream), u"ZipStream");
  EXPECT_EQ(registry.ValueOf(u"BinaryStream"), ResourceType::BinaryStream);
  EXPECT_EQ(registry.ValueOf(u"binarystream"), std::nullopt);
  try {
    registry.Values<SomeOtherEnum>();
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_STREQ(failure.what(), "Unknow type. Use ResourceType or DrFontStyle only.");
  }
}

}  // namespace
}  // namespace nelto::ocr
