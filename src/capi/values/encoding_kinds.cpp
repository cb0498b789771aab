/*
 * Gives an encoding's concrete type the member table of TextEncoding the first time that type
 * passes through, then hands back the same reference.
 */
#include "capi/values/encoding_kinds.h"

#include <mutex>
#include <set>
#include <typeindex>

#include "capi/member_access/member_table.h"

namespace nelto::capi::values {

const std::shared_ptr<TextEncoding>& WithEncodingTable(const std::shared_ptr<TextEncoding>& encoding) {
  if (!encoding) return encoding;
  // Allocated once and not freed, so calls during static destruction still find a live mutex and
  // set.
  static auto* mutex = new std::mutex();
  static auto* known = new std::set<std::type_index>();
  const TextEncoding& object = *encoding;
  const std::type_index kind = typeid(object);
  std::lock_guard lock(*mutex);
  // A kind counts as known even when the lookup below finds no table, so the TextEncoding table
  // must be registered before the first encoding passes through.
  if (known->insert(kind).second) {
    if (const auto* table = FindMemberTable(typeid(TextEncoding))) RegisterMemberTable(kind, *table);
  }
  return encoding;
}

}  // namespace nelto::capi::values
