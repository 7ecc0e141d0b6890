#include "PasswordDigest.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace PasswordDigest {

namespace {

constexpr std::string_view Prefix = "$argon2id$";

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

// libsodium wants a terminated text of bounded length.
bool fitsRecordBuffer(std::string_view record) {
    return record.size() < crypto_pwhash_STRBYTES && record.find('\0') == std::string_view::npos;
}

// A record cut short can still decode, as the digest of a shorter tag that
// no password will ever produce; only the salt and tag sizes that MakeRecord
// writes (16 and 32 bytes, unpadded base64) count as a whole record.
bool hasFullSaltAndTag(std::string_view record) {
    const size_t tagStart = record.rfind('$');
    const size_t saltStart = record.rfind('$', tagStart - 1);
    if (saltStart == std::string_view::npos) return false;
    return tagStart - saltStart - 1 == 22 && record.size() - tagStart - 1 == 43;
}

// A whole decimal number after key= in the record's cost field, none for
// anything else (or one beyond 64 bits).
std::optional<uint64_t> cost(std::string_view params, std::string_view key) {
    const std::string prefix = std::string(key) + "=";
    for (std::size_t at = 0; at < params.size();) {
        const std::size_t end = std::min(params.find(',', at), params.size());
        const std::string_view item = params.substr(at, end - at);
        if (item.starts_with(prefix)) {
            const std::string_view digits = item.substr(prefix.size());
            uint64_t n = 0;
            const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size())
                return std::nullopt;
            return n;
        }
        at = end + 1;
    }
    return std::nullopt;
}

// A record names the costs its check takes: memory (m, KiB), passes (t) and
// lanes (p). A record with costs beyond libsodium's sensitive limits would hold
// the login window for seconds to hours and take gigabytes: it is no record
// this panel's tool makes, and matches nothing.
bool costsWithinLimits(std::string_view record) {
    // "$argon2id$v=19$m=65536,t=2,p=1$salt$tag"
    const std::size_t start = record.find("$m=");
    if (start == std::string_view::npos) return false;
    const std::size_t end = record.find('$', start + 1);
    if (end == std::string_view::npos) return false;
    const std::string_view params = record.substr(start + 1, end - start - 1);
    const auto memoryKiB = cost(params, "m");
    const auto passes = cost(params, "t");
    const auto lanes = cost(params, "p");
    if (!memoryKiB || !passes || !lanes) return false;
    return *passes <= crypto_pwhash_OPSLIMIT_SENSITIVE &&
           *memoryKiB <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 && *lanes >= 1 && *lanes <= *memoryKiB / 8;
}

} // namespace

std::string MakeRecord(std::string_view password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password digest cannot be made (out of memory)");
    return std::string(out);
}

bool LooksLikeRecord(std::string_view text) {
    return text.starts_with(Prefix);
}

bool IsWellFormed(std::string_view record) {
    if (!LooksLikeRecord(record) || !fitsRecordBuffer(record) || !hasFullSaltAndTag(record) ||
        !costsWithinLimits(record))
        return false;
    ensureSodium();
    const std::string terminated(record);
    // -1 means the text cannot be decoded; 0 and 1 only say whether the limits differ from ours.
    return crypto_pwhash_str_needs_rehash(terminated.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

bool Matches(std::string_view password, std::string_view record) {
    if (!IsWellFormed(record)) return false;
    const std::string terminated(record);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void Wipe(void* data, std::size_t size) {
    sodium_memzero(data, size);
}

} // namespace PasswordDigest
