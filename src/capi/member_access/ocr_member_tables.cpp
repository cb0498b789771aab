// Member tables of the OCR object model.
#include "capi/member_access/member_table.h"
#include "foundation/geometry.h"
#include "foundation/stream.h"
#include "ocr/configure_options.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_text.h"

namespace nelto::capi {

namespace {

using ocr::ConfigureOptions;
using ocr::IOCRText;
using ocr::IOCRTextBlock;
using ocr::OcrScanner;
using ocr::OcrText;
using ocr::OcrTextBlock;

// An array handed out by member access: its elements as one object.
class ObjectArray final : public Object {
 public:
  // The parameter hides the member of the same name, so the move takes from the by-value parameter
  // and leaves the caller's vector alone.
  explicit ObjectArray(std::vector<std::shared_ptr<Object>> items) : items(std::move(items)) {}
  std::vector<std::shared_ptr<Object>> items;
};

// Builds a new array on each call by converting each shared_ptr<T> to a shared_ptr<Object>. The
// elements stay shared with the source list, but the list itself is a snapshot: blocks added later
// do not appear in an array already handed out.
template <class T>
Value ArrayOf(const std::vector<std::shared_ptr<T>>& items) {
  return std::make_shared<ObjectArray>(std::vector<std::shared_ptr<Object>>(items.begin(), items.end()));
}

// TypeOf maps std::u16string to the description of String, the same type that Box gives a text, so
// declared type and value agree.
const TypeDesc kText = TypeOf<std::u16string>();

// Each accessor lambda returns a reference, so one lambda serves both the read and the write. The
// lambdas are captured by value because the stored functions run long after this function has
// returned.
std::vector<MemberInfo> ConfigureOptionsTable() {
  auto modelPath = [](Object& o) -> std::u16string& { return static_cast<ConfigureOptions&>(o).ModelPath; };
  auto language = [](Object& o) -> std::u16string& { return static_cast<ConfigureOptions&>(o).Language; };
  return MemberTableBuilder()
      .PropertyWithAccessors(
          "ModelPath", kText, [modelPath](Object& o) { return Box(modelPath(o)); },
          [modelPath](Object& o, const Value& v) { modelPath(o) = Unbox<std::u16string>(v); })
      .PropertyWithAccessors(
          "Language", kText, [language](Object& o) { return Box(language(o)); },
          [language](Object& o, const Value& v) { language(o) = Unbox<std::u16string>(v); })
      .Build();
}

// The two Scan entries share a name and differ in their parameters: one text, or a stream with an
// int32. The casts inside are unchecked and rely on the argument match having run before the call.
std::vector<MemberInfo> OcrScannerTable() {
  auto scanner = [](Object& o) -> OcrScanner& { return static_cast<OcrScanner&>(o); };
  return MemberTableBuilder()
      .Method("Scan", TypeOf<bool>(), {kText},
              [scanner](Object& o, const Arguments& a) { return Box(scanner(o).Scan(Unbox<std::u16string>(a[0]))); })
      .Method("Scan", TypeOf<bool>(), {TypeOf<Stream>(), TypeOf<int32_t>()},
              [scanner](Object& o, const Arguments& a) {
                // The match tests instances with dynamic_cast, so a class derived from Stream,
                // such as MemoryStream, is accepted here as well.
                return Box(scanner(o).Scan(static_cast<Stream&>(*a[0]), Unbox<int32_t>(a[1])));
              })
      .Method("ConfigureDependencies", TypeOf<void>(), {TypeOf<ConfigureOptions>()},
              [scanner](Object& o, const Arguments& a) {
                scanner(o).ConfigureDependencies(static_cast<ConfigureOptions&>(*a[0]));
                // A method declared void still has to return a Value, and the empty one stands for
                // "no result".
                return Value();
              })
      .Method("Dispose", TypeOf<void>(), {},
              [scanner](Object& o, const Arguments&) {
                scanner(o).Dispose();
                return Value();
              })
      .PropertyWithAccessors("Text", TypeOf<IOCRText>(), [scanner](Object& o) -> Value { return scanner(o).Text(); })
      .Build();
}

std::vector<MemberInfo> OcrTextTable() {
  auto text = [](Object& o) -> OcrText& { return static_cast<OcrText&>(o); };
  return MemberTableBuilder()
      .Method("ToString", kText, {}, [text](Object& o, const Arguments&) { return Box(text(o).ToString()); })
      .PropertyWithAccessors("Blocks", TypeOf<ObjectArray>(),
                             [text](Object& o) { return ArrayOf(text(o).Blocks()); })
      .Build();
}

// Confidence is the only writable property here. Reading "Box" copies the rectangle into a new
// Boxed<Rectangle>, so a later write to X or Width of that value does not move the block.
std::vector<MemberInfo> OcrTextBlockTable() {
  auto block = [](Object& o) -> OcrTextBlock& { return static_cast<OcrTextBlock&>(o); };
  return MemberTableBuilder()
      .PropertyWithAccessors("Text", kText, [block](Object& o) { return Box(block(o).Text()); })
      .PropertyWithAccessors("Box", TypeOf<Rectangle>(), [block](Object& o) { return Box(block(o).Box()); })
      .PropertyWithAccessors(
          "Confidence", TypeOf<float>(), [block](Object& o) { return Box(block(o).Confidence()); },
          [block](Object& o, const Value& v) { block(o).SetConfidence(Unbox<float>(v)); })
      .PropertyWithAccessors("TextBlock", TypeOf<ObjectArray>(),
                             [block](Object& o) -> Value {
                               // A null list and an empty list stay distinct: null is answered
                               // with an empty Value, a list without elements with an ObjectArray
                               // of zero items.
                               const auto* children = block(o).TextBlock();
                               return children ? ArrayOf(*children) : Value();
                             })
      .PropertyWithAccessors("Level", TypeOf<int32_t>(), [block](Object& o) { return Box(block(o).Level()); })
      .PropertyWithAccessors("IsTruncated", TypeOf<bool>(), [block](Object& o) { return Box(block(o).IsTruncated()); })
      .Build();
}

}  // namespace

// Each key must be the class its table function casts to, because those static_casts have no check
// of their own. The key is the exact dynamic type, so a table is listed under OcrText and not
// under the interface IOCRText that the scanner's Text property declares.
void RegisterOcrMemberTables() {
  RegisterMemberTable(typeid(ConfigureOptions), ConfigureOptionsTable());
  RegisterMemberTable(typeid(OcrScanner), OcrScannerTable());
  RegisterMemberTable(typeid(OcrText), OcrTextTable());
  RegisterMemberTable(typeid(OcrTextBlock), OcrTextBlockTable());
}

}  // namespace nelto::capi
