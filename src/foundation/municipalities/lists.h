// The states and municipalities of the national statistics institute (IBGE), and their lists.
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/errors.h"
#include "foundation/core/object_list.h"

namespace tarvo {

class TZarqIBGE;

class EZarqIBGEException : public Exception {
 public:
  using Exception::Exception;
};

struct TZarqIBGEUF {
  bool CidadesCarregadas = false;  // its municipalities are in the table
  double Area = 0;
  std::string CodRegiao;
  int CodUF = 0;
  std::string Nome;
  int Populacao = 0;
  std::string Regiao;
  std::string UF;

  // The line of the cache file. Setting it raises for a line that cannot be read.
  std::string AsString() const;
  void SetAsString(std::string_view line);
};

struct TZarqIBGECidade {
  int CodMunicipio = 0;
  std::string Municipio;
  int CodUF = 0;
  std::string MunicipioIdx;  // the search key of the name
  std::string UF;
  double Area = 0;
  int Populacao = 0;

  std::string AsString() const;
  void SetAsString(std::string_view line);
  // Copies everything but MunicipioIdx.
  void Assign(const TZarqIBGECidade& source);
};

// In both lists Find gives a position or -1, and may reorder the list. The JSON readers raise Exception for a reply
// they cannot read, and AddFromJSonStr then adds nothing.
class TZarqIBGEUFs : public TZarqObjectList<TZarqIBGEUF> {
 public:
  int Find(int ACodUF);
  int Find(std::string_view AUF) const;
  void SortByCodUF();
  void SortByNome();

  void AddFromJSonStr(std::string_view json);
  void ParseJSonStat(std::string_view json);
};

class TZarqIBGECidades : public TZarqObjectList<TZarqIBGECidade> {
 public:
  explicit TZarqIBGECidades(const TZarqIBGE& owner) : owner_(&owner) {}
  const TZarqIBGE& IBGE() const { return *owner_; }

  // Without `Exact`, the first entry that is not less than the key, which may be Count().
  int Find(int ACodMunicio, bool Exact = true);
  int Find(std::string_view AMunicipio, bool Exact = true);
  void SortByCodMunicipio();
  void SortByMunicipio();
  TZarqIBGECidade& Copy(const TZarqIBGECidade& source);
  // Builds every MunicipioIdx again, by the owner's rule.
  void Reindex();

  void AddFromJSonStr(std::string_view json);
  void ParseJSonStat(std::string_view json);

 private:
  enum class Order { kNone, kByCode, kByName };

  const TZarqIBGE* owner_;
  Order order_ = Order::kNone;  // holds only while IsSorted()
};

}  // namespace tarvo
