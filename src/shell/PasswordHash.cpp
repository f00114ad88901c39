/*
 * Hashes and checks the teacher's password in libsodium's crypto_pwhash string format,
 * initialising the library once per process before either use; stored values without the argon2
 * prefix are compared as plain text.
 */
#include "shell/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace shell {

namespace {
void initSodium() {
  // The static is set on the first call only; a failed initialisation makes this call and every
  // later one throw.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium 初始化失败");
}
}  // namespace

std::string hashPassword(const std::string& password) {
  initSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("密码散列失败（内存不足）");
  // crypto_pwhash_str writes a NUL-terminated string that carries the algorithm, its limits and
  // the salt.
  return out;
}

// The check looks only at the prefix, which argon2i and argon2id strings share.
bool isPasswordHash(const std::string& stored) { return stored.starts_with("$argon2"); }

bool passwordMatches(const std::string& stored, const std::string& typed) {
  if (!isPasswordHash(stored)) return stored == typed;
  initSodium();
  return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace shell
