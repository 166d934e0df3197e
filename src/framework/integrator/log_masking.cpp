#include "framework/integrator/log_masking.h"

#include <optional>

#include "foundation/core/ascii.h"
#include "foundation/text/strings.h"
#include "foundation/xml/markup.h"

namespace tarvo {
namespace {

constexpr std::string_view kMask = "********";

constexpr std::string_view kSecretNames[] = {"chaveAcessoValidador", "Bin", "DonoCartao", "DataExpiracao",
                                             "UltimosQuatroDigitos"};

// Names are matched as the reader matches them: in any case, with or without a prefix.
bool IsSecretElement(std::string_view tag_name) {
  for (const std::string_view name : kSecretNames) {
    if (markup::NameIs(tag_name, name, markup::Case::kAny)) return true;
  }
  return false;
}

// The text of a parameter's name: trimmed, out of its CDATA section when it has one.
std::string_view NameText(std::string_view content) {
  content = Trim(content);
  constexpr std::string_view kOpen = "<![CDATA[", kClose = "]]>";
  if (content.starts_with(kOpen) && content.ends_with(kClose) && content.size() >= kOpen.size() + kClose.size()) {
    content = Trim(content.substr(kOpen.size(), content.size() - kOpen.size() - kClose.size()));
  }
  return content;
}

bool IsSecretName(std::string_view text) {
  for (const std::string_view name : kSecretNames) {
    if (SameText(text, name)) return true;
  }
  return false;
}

}  // namespace

// One pass over the tags, in the scanner that the reader uses, so that the time grows with the text and a long
// value costs no stack. A secret element without its end tag (a line cut short) is masked to the end of the text.
std::string MaskValidatorSecrets(std::string_view text) {
  std::string out;
  std::size_t copied = 0;  // the text before this offset is in `out`
  bool masks_next_valor = false;
  std::size_t from = 0;
  while (const std::optional<markup::Tag> tag = markup::NextTag(text, from)) {
    from = tag->end;
    if (tag->kind != markup::Tag::kStart) continue;
    // <Nome>Bin</Nome><Valor>123456</Valor>: the value of a parameter named after a secret.
    const bool secret =
        IsSecretElement(tag->name) || (masks_next_valor && markup::NameIs(tag->name, "Valor", markup::Case::kAny));
    masks_next_valor = false;
    if (markup::NameIs(tag->name, "Nome", markup::Case::kAny)) {
      const std::optional<markup::Tag> next = markup::NextTag(text, tag->end);
      const std::size_t end = next ? next->begin : text.size();
      masks_next_valor = IsSecretName(NameText(text.substr(tag->end, end - tag->end)));
      continue;
    }
    if (!secret) continue;
    const std::optional<markup::Tag> end = markup::MatchingEnd(text, *tag);
    out.append(text.substr(copied, tag->end - copied));
    out.append(kMask);
    if (!end) {
      copied = text.size();
      break;
    }
    copied = end->begin;
    from = end->end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace tarvo
