// The integrator's command document, and the status block of its replies.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/generator.h"

namespace tarvo {

// The three writers append to a generator that they do not own. A value of the wrong size is an alert, never an error.
class TMetodo {
 public:
  explicit TMetodo(TGerador& gerador) : gerador_(gerador) {}

  bool AdicionarParametros = true;  // also open and close Parametros

  // Opens the document for session `Valor`.
  void GerarMetodo(int Valor, std::string_view Componente, std::string_view Metodo);
  void FinalizarMetodo();

 private:
  TGerador& gerador_;
};

class TParametro {
 public:
  explicit TParametro(TGerador& gerador) : gerador_(gerador) {}
  void GerarParametro(std::string_view Nome, const FieldValue& Valor, TkfnTipoCampo Tipo, bool ParseTextoXML = true);

 private:
  TGerador& gerador_;
};

class TConstrutor {
 public:
  explicit TConstrutor(TGerador& gerador) : gerador_(gerador) {}
  void GerarConstructor(std::string_view Nome, std::string_view Valor);

 private:
  TGerador& gerador_;
};

struct TIntegradorResposta {
  int Identificador = 0;  // the session number
  std::string Codigo;
  std::string Valor;

  void Clear() { *this = {}; }
  void LerResposta(std::string_view XML);
};

}  // namespace tarvo
