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

// The key is the office's: the first installation makes it, and every
// workstation and reinstallation that works on the same data takes it over
// through a key file that the user keeps, sealed under a passphrase.

// The key's fingerprint: 32 lowercase hex digits and a zero into out (33
// bytes). It names the key without giving anything of it away. 1 when the
// installation has a key, 0 otherwise (out then empty).
NUMSEAL_API int numseal_key_fingerprint(char* out);

// Writes the installation's key to path (a new file, mode 0600), sealed
// under the passphrase. 1 on success; 0 with no key, an empty passphrase,
// or a file that cannot be written (nothing is left at path then).
NUMSEAL_API int numseal_export_key(const char* path, const char* passphrase);

// Makes the key of a file written by numseal_export_key the installation's
// key. A different key in place is kept beside as "numseal.key.<its
// fingerprint>", never deleted. 1 on success; 0 for a wrong passphrase, a
// file that is not a key file, or a key that cannot be written (the key in
// place then stays).
NUMSEAL_API int numseal_import_key(const char* path, const char* passphrase);

typedef int (*P_Check1_fn)(const char*, const char*, char*, char*);
typedef int (*numseal_create_key_fn)(void);
typedef int (*numseal_key_fingerprint_fn)(char*);
typedef int (*numseal_export_key_fn)(const char*, const char*);
typedef int (*numseal_import_key_fn)(const char*, const char*);

#ifdef __cplusplus
}

namespace numseal {

inline constexpr char kLibraryName[] = "numseal";
inline constexpr char kCheckSymbol[] = "P_Check1";
inline constexpr char kCreateKeySymbol[] = "numseal_create_key";
inline constexpr char kEncipher[] = "0060";
inline constexpr char kDecipher[] = "4942";
inline constexpr char kDecipherOther[] = "0061";
inline constexpr char kFingerprintSymbol[] = "numseal_key_fingerprint";
inline constexpr char kExportSymbol[] = "numseal_export_key";
inline constexpr char kImportSymbol[] = "numseal_import_key";
inline constexpr char kKeyFileName[] = "numseal.key";
inline constexpr int kFingerprintSize = 33;
inline constexpr int kOutputSize = 201;
inline constexpr int kBuffer2Size = 52;
inline constexpr int kMaxStoredLength = 100;
inline constexpr int kMaxPlainBytes = 35;

}  // namespace numseal
#endif
