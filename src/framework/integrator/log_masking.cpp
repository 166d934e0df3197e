#include "framework/integrator/log_masking.h"

#include <regex>
#include <vector>

namespace tarvo {
namespace {

constexpr std::string_view kMask = "********";

constexpr std::string_view kSecretNames[] = {"chaveAcessoValidador", "Bin", "DonoCartao", "DataExpiracao",
                                             "UltimosQuatroDigitos"};

struct Rule {
  std::regex pattern;
  std::string replacement;
};

std::vector<Rule> MakeRules() {
  std::vector<Rule> rules;
  const auto flags = std::regex::ECMAScript | std::regex::icase;
  for (const std::string_view name : kSecretNames) {
    const std::string n(name);
    // <Nome>Bin</Nome><Valor>123456</Valor>
    rules.push_back({std::regex("(<Nome>\\s*" + n + "\\s*</Nome>\\s*<Valor>)[^<]*(</Valor>)", flags),
                     "$1" + std::string(kMask) + "$2"});
    // <Bin>123456</Bin>, with or without a namespace prefix
    rules.push_back(
        {std::regex("(<(?:\\w+:)?" + n + ">)[^<]*(</(?:\\w+:)?" + n + ">)", flags), "$1" + std::string(kMask) + "$2"});
  }
  return rules;
}

}  // namespace

std::string MaskValidatorSecrets(std::string_view text) {
  static const std::vector<Rule> rules = MakeRules();
  std::string out(text);
  for (const Rule& rule : rules) out = std::regex_replace(out, rule.pattern, rule.replacement);
  return out;
}

}  // namespace tarvo
