// TLeitor: reads XML text group by group, keeping the last group cut at each of ten levels.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/strings.h"
#include "foundation/xml/element.h"

namespace tarvo {

// Give it raw XML (see TextForReader). What is absent reads as empty or zero; nothing is validated. Unlike the fields
// of an XmlElement, groups and fields are found here at any depth. Views that it returns live as long as the text
// stays the reader's.
class TLeitor {
 public:
  // Decimal fields hold digits only, with implied decimals.
  bool FloatIsIntString = false;

  // The whole text. Setting it forgets all levels and makes it the current group.
  std::string_view Arquivo() const { return levels_[0].text; }
  void SetArquivo(std::string_view text);
  // The same from a file: UTF-8 or UTF-16 by its byte-order mark, every line ended by CR LF. Throws when the file
  // cannot be read.
  bool CarregarArquivo(const std::string& CaminhoArquivo);
  // The whole text, to walk without levels.
  XmlElement Root() const { return XmlElement::Document(Arquivo()); }

  // The current group, which rCampo and rAtributo read.
  std::string_view Grupo() const { return group_; }
  void SetGrupo(std::string_view text);
  void GroupStore();
  // Back to the last stored group, or to the whole text when none is stored.
  void GroupRestore(bool ARemoveLast = true);

  // Cuts the `item`-th element `TagInicio` (ending at `TagFim`, when that differs) out of level `nivel` - 1, and makes
  // it level `nivel` and the current group. When there is none the result and the current group are empty, and the
  // level keeps its text. Asking for items 1, 2, 3... costs one scan in all. Throws EListError unless `nivel` is 1
  // to 10.
  std::string_view rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = {}, int item = 1);

  // The first field `TAG` of the current group, in any letter case; empty when `TAGparada` opens before it.
  ReadValue rCampo(TkfnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = {}) const;
  // The field CNPJ, or CPF when that is blank.
  std::string rCampoCNPJCPF(std::string_view TAGparada = {}) const;
  // The first attribute of that name ("Id" or "Id=") in the current group, from the start tag `Tag` on when given.
  std::string rAtributo(std::string_view Atributo, std::string_view Tag = {}) const;

  static int PosLast(std::string_view SubStr, std::string_view S) {
    return static_cast<int>(tarvo::PosLast(SubStr, S));
  }

 private:
  struct Level {
    std::string_view text;
    // Where the last search inside this level stopped: `rest` follows item number `item` of `tag`.
    std::string tag;
    int item = 0;
    std::string_view rest;
  };

  // Shared, so that the views stay valid in a copied or moved reader.
  std::shared_ptr<const std::string> text_;
  std::shared_ptr<const std::string> foreign_group_;
  std::array<Level, 11> levels_;
  std::string_view group_;
  std::vector<std::string> stored_groups_;
};

}  // namespace tarvo
