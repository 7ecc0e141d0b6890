#pragma once

#include <string>
#include <string_view>

// Salted digest records of passwords: Argon2id through libsodium, a random
// salt per record, all in one self-describing text ("$argon2id$v=19$m=...").
// The panel keeps and compares only these records, never a password.
namespace PasswordDigest {

// A new record of the password (interactive limits). Throws std::runtime_error
// when the digest cannot be made (out of memory).
std::string MakeRecord(std::string_view password);

// The text claims to be a record: it begins like one. Anything else is not a
// record at all (an old clear-text value, for instance).
bool LooksLikeRecord(std::string_view text);

// The text is a complete, readable record whose costs (memory, passes) lie
// within libsodium's sensitive limits (1 GiB, 4 passes): a record that asks
// for more would hold the login for seconds to hours and take gigabytes.
// Judged without computing any digest.
bool IsWellFormed(std::string_view record);

// The password gives the record's digest with the record's salt. Exact and in
// constant time; a text that is not a well-formed record matches nothing, the
// empty password included.
bool Matches(std::string_view password, std::string_view record);

// Overwrites the bytes of a buffer that held a password, in a way the compiler
// may not drop.
void Wipe(void* data, std::size_t size);

} // namespace PasswordDigest
