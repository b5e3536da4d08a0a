// numseal: the cipher of the My Numbers, corporate numbers and passwords
// that the tables keep. Callers load numseal.so by name and take the
// exports below with dlsym; nothing links against the library directly.
//
// The stored form is the base64url text (no padding) of a random 24-byte
// nonce followed by the XChaCha20-Poly1305 ciphertext and its 16-byte tag,
// under the 32-byte key of the installation (numseal.key in the product
// folder). It is printable, never holds a zero byte and is at most 100
// characters long, so plain texts of at most 35 bytes can be stored.
#pragma once

#define NUMSEAL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Enciphers (operation "0060") or deciphers ("4942", also spelled "0061")
// input into out, the caller's 201-byte buffer cleared to zeros. buffer2 is the 52-byte buffer
// the caller keeps for the library; it is neither read nor written.
// Gives 1 when out holds a result, 0 when out was left as an empty text:
// empty input, unknown operation, plain text too long, no key, or a stored
// text that is malformed, altered or made under another key.
NUMSEAL_API int P_Check1(const char* input, const char* operation, char* out, char* buffer2);

// Creates the installation's key file with mode 0600 when it is missing;
// an existing key is never replaced. 1 when a valid key file is in place
// afterwards, 0 otherwise.
NUMSEAL_API int numseal_create_key(void);

typedef int (*P_Check1_fn)(const char*, const char*, char*, char*);
typedef int (*numseal_create_key_fn)(void);

#ifdef __cplusplus
}

namespace numseal {

inline constexpr char kLibraryName[] = "numseal";
inline constexpr char kCheckSymbol[] = "P_Check1";
inline constexpr char kCreateKeySymbol[] = "numseal_create_key";
inline constexpr char kEncipher[] = "0060";
inline constexpr char kDecipher[] = "4942";
inline constexpr char kDecipherOther[] = "0061";
inline constexpr char kKeyFileName[] = "numseal.key";
inline constexpr int kOutputSize = 201;
inline constexpr int kBuffer2Size = 52;
inline constexpr int kMaxStoredLength = 100;
inline constexpr int kMaxPlainBytes = 35;

}  // namespace numseal
#endif
