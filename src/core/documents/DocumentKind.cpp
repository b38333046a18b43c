/*
 * Builds the entry screens' refusal messages whose fixed text needs an account code, a currency or
 * a length put in.
 */
#include "core/documents/DocumentKind.h"

namespace tolvek {

std::string AccountNotFoundMessage(const std::string& code) { return "account " + code + " not found !"; }

std::string ZeroRateMessage(const std::string& home_currency) {
  return std::string(document_message::kRateStart) + home_currency + " !";
}

std::string TooLongMessage(const std::string& caption, size_t limit) {
  return caption + " is too long (at most " + std::to_string(limit) + " characters) !";
}

}  // namespace tolvek
