#include "framework/integrator/envelope.h"

#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"

namespace tarvo {
namespace {

// Every envelope field: one mandatory occurrence of 1 to 99 characters.
constexpr int kMin = 1;
constexpr int kMax = 99;

}  // namespace

void TMetodo::GerarMetodo(int Valor, std::string_view Componente, std::string_view Metodo) {
  gerador_.wGrupo("Integrador");
  gerador_.wGrupo("Identificador");
  gerador_.wCampo(tcInt, "", "Valor", kMin, kMax, 1, Valor, "Valor do Identificador");
  gerador_.wGrupo("/Identificador");
  // The names are escaped, so that no name can close the attribute and add markup.
  gerador_.wGrupo(XmlTag("Componente", {{"Nome", Componente}}));
  gerador_.wGrupo(XmlTag("Metodo", {{"Nome", Metodo}}));
  if (AdicionarParametros) gerador_.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo() {
  if (AdicionarParametros) gerador_.wGrupo("/Parametros");
  gerador_.wGrupo("/Metodo");
  gerador_.wGrupo("/Componente");
  gerador_.wGrupo("/Integrador");
}

void TParametro::GerarParametro(std::string_view Nome, const FieldValue& Valor, TkfnTipoCampo Tipo,
                                bool ParseTextoXML) {
  gerador_.wGrupo("Parametro");
  gerador_.wCampo(tcStr, "", "Nome", kMin, kMax, 1, Nome, "Nome do Parâmetro");
  gerador_.wCampo(Tipo, "", "Valor", kMin, kMax, 1, Valor, "Valor do Parâmetro", ParseTextoXML);
  gerador_.wGrupo("/Parametro");
}

void TConstrutor::GerarConstructor(std::string_view Nome, std::string_view Valor) {
  gerador_.wGrupo("Construtor");
  gerador_.wGrupo("Parametros");
  gerador_.wGrupo("Parametro");
  gerador_.wCampo(tcStr, "", "Nome", kMin, kMax, 1, Nome, "Nome do Construtor");
  gerador_.wCampo(tcStr, "", "Valor", kMin, kMax, 1, Valor, "Valor do Construtor");
  gerador_.wGrupo("/Parametro");
  gerador_.wGrupo("/Parametros");
  gerador_.wGrupo("/Construtor");
}

void TIntegradorResposta::LerResposta(std::string_view XML) {
  Clear();
  const XmlElement integrador = XmlElement::Document(XML).Find("Integrador");
  if (!integrador) return;
  Identificador = integrador.Find("Identificador").Int("valor");
  const XmlElement resposta = integrador.Find("IntegradorResposta");
  Codigo = resposta.Text("Codigo");
  Valor = resposta.Text("Valor");
}

}  // namespace tarvo
