/*
 * Writes the request that voids a range of CT-e numbers, and reads such a request or the
 * authority's answer back. GerarXML derives the Id from the fields, writes the document and
 * reports through the alerts whether the values passed. LerXMLFromString fills the request's
 * fields and then gives the same text to a separate TRetInutCTe, whose verdict it returns. Errors
 * while parsing end as false, and fields read before the error keep their new values.
 */
#include "cte/services/events/voiding_request.h"

#include "cte/document/codes.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"

namespace tarvo {

// With a CNPJ of 14 digits this makes 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41 characters. The year is not
// part of it.
std::string TinutCTe::GerarID() const {
  return "ID" + IntToStrZero(cUF, 2) + OnlyNumber(CNPJ) + IntToStrZero(modelo, 2) + IntToStrZero(serie, 3) +
         IntToStrZero(nCTIni, 9) + IntToStrZero(nCTFin, 9);
}

bool TinutCTe::GerarXML() {
  ID = GerarID();
  Gerador.Clear();
  Gerador.wGrupo(XmlTag("inutCTe", {{"xmlns", cte::kNamespaceCTe}, {"versao", Versao}}));
  Gerador.wGrupo(XmlTag("infInut", {{"Id", ID}}));
  // The numbers are padded to fixed widths, so a short Id points to the CNPJ: an empty one leaves
  // 27 characters.
  if (ID.size() < 39) Gerador.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
  Gerador.wCampo(tcStr, "DP05", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcStr, "DP06", "xServ", 10, 10, 1, "INUTILIZAR", "Descrição do serviço");
  Gerador.wCampo(tcInt, "DP07", "cUF", 2, 2, 1, cUF, "Código do UF (Unidade da Federação)");
  Gerador.CheckContent(ValidarCodigoUF(cUF), "DP07", "cUF", "");
  // Changes the field itself: 2023 becomes 23, and a second call leaves 23 alone.
  if (ano > 2000) ano -= 2000;
  Gerador.wCampo(tcInt, "DP08", "ano", 2, 2, 1, ano, "Ano");
  Gerador.wCampo(tcStr, "DP09", "CNPJ", 14, 14, 1, OnlyNumber(CNPJ), "CNPJ(MF)");
  Gerador.CheckContent(ValidarCNPJ(OnlyNumber(CNPJ)), "DP09", "CNPJ", "");
  Gerador.wCampo(tcInt, "DP10", "mod", 2, 2, 1, modelo, "Modelo");
  Gerador.wCampo(tcInt, "DP11", "serie", 1, 3, 1, serie, "Série do Documento Fiscal");
  Gerador.wCampo(tcInt, "DP12", "nCTIni", 1, 9, 1, nCTIni, "Numero inicial");
  Gerador.wCampo(tcInt, "DP13", "nCTFin", 1, 9, 1, nCTFin, "Numero final");
  // Equal numbers are fine and void a single one; 11 to 10 raises the alert, and the document is
  // still written.
  if (nCTIni > nCTFin) Gerador.wAlerta("DP13", "nCTFin", "", "O numero final não pode ser menor que o inicial");
  Gerador.wCampo(tcStr, "CP14", "xJust", 15, 255, 1, xJust, "Justificativa");
  Gerador.wGrupo("/infInut");
  if (!signature.URI.empty()) {
    signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    signature.GerarXML();
    Gerador.wTexto(signature.Gerador.ArquivoFormatoXML);
  }
  Gerador.wGrupo("/inutCTe");
  return Gerador.ListaDeAlertas.empty();
}

bool TinutCTe::LerXML(const std::string& CaminhoArquivo) {
  // Loading happens outside the try block of LerXMLFromString, so an unreadable file throws
  // instead of giving false.
  TLeitor file;
  file.CarregarArquivo(CaminhoArquivo);
  return LerXMLFromString(file.Arquivo());
}

bool TinutCTe::LerXMLFromString(std::string_view AXML) {
  try {
    TRetInutCTe reply;
    Leitor.SetArquivo(AXML);
    if (!Leitor.rExtrai(1, "infInut").empty()) {
      ID = Leitor.rAtributo("Id");
      // The version stands on an element outside infInut, so the reader goes back to the whole
      // text for it and then selects infInut again for the fields.
      Leitor.SetGrupo(Leitor.Arquivo());
      Versao = Leitor.rAtributo("versao");
      Leitor.rExtrai(1, "infInut");
      bool ok = false;
      tpAmb = StrToTpAmb(ok, Leitor.rCampo(tcStr, "tpAmb").AsText());
      cUF = Leitor.rCampo(tcInt, "cUF");
      ano = Leitor.rCampo(tcInt, "ano");
      CNPJ = Leitor.rCampo(tcStr, "CNPJ").AsText();
      modelo = Leitor.rCampo(tcInt, "mod");
      serie = Leitor.rCampo(tcInt, "serie");
      nCTIni = Leitor.rCampo(tcInt, "nCTIni");
      nCTFin = Leitor.rCampo(tcInt, "nCTFin");
      xJust = Leitor.rCampo(tcStr, "xJust").AsText();
    }
    if (!Leitor.rExtrai(1, "Signature").empty()) {
      signature.URI = Leitor.rAtributo("URI", "Reference");
      signature.DigestValue = Leitor.rCampo(tcStr, "DigestValue").AsText();
      signature.SignatureValue = Leitor.rCampo(tcStr, "SignatureValue").AsText();
      signature.X509Certificate = Leitor.rCampo(tcStr, "X509Certificate").AsText();
    }
    reply.Leitor.SetArquivo(AXML);
    const bool result = reply.LerXml();
    // Applies when the text gave no Id of its own above; the environment then comes from the reply
    // too.
    if (ID.empty()) {
      ID = reply.Id;
      tpAmb = reply.tpAmb;
    }
    RetInutCTe.CopyFrom(reply);
    return result;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetInutCTe::LerXml() {
  try {
    Leitor.SetGrupo(Leitor.Arquivo());
    if (!Leitor.rExtrai(1, "inutCTe").empty()) Id = Leitor.rAtributo("Id");
    Leitor.SetGrupo(Leitor.Arquivo());
    const bool reply = !Leitor.rExtrai(1, "retInutCTe").empty();
    // A request without a reply is accepted as well, and its infInut becomes the group the fields
    // are read from.
    if (!reply && Leitor.rExtrai(1, "infInut").empty()) return false;
    if (reply) versao = Leitor.rAtributo("versao", "retInutCTe");
    // Inside a processed voiding the reply's own infInut follows the request's.
    if (reply) Leitor.rExtrai(2, "infInut");
    bool ok = false;
    tpAmb = StrToTpAmb(ok, Leitor.rCampo(tcStr, "tpAmb").AsText());
    verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
    cStat = Leitor.rCampo(tcInt, "cStat");
    xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
    cUF = Leitor.rCampo(tcInt, "cUF");
    // With another status these fields keep the values they had.
    if (cStat == 102) {
      ano = Leitor.rCampo(tcInt, "ano");
      CNPJ = Leitor.rCampo(tcStr, "CNPJ").AsText();
      Modelo = Leitor.rCampo(tcInt, "mod");
      Serie = Leitor.rCampo(tcInt, "serie");
      nCTIni = Leitor.rCampo(tcInt, "nCTIni");
      nCTFin = Leitor.rCampo(tcInt, "nCTFin");
      dhRecbto = Leitor.rCampo(tcDatHor, "dhRecbto");
      nProt = Leitor.rCampo(tcStr, "nProt").AsText();
    }
    xJust = Leitor.rCampo(tcStr, "xJust").AsText();
    // True means that a reply or request was found and read, not that the voiding was accepted.
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Copies field by field and leaves Leitor out. A field added to the reply must be added here too,
// or LerXMLFromString loses it.
void TRetInutCTe::CopyFrom(const TRetInutCTe& o) {
  versao = o.versao;
  Id = o.Id;
  tpAmb = o.tpAmb;
  verAplic = o.verAplic;
  cStat = o.cStat;
  xMotivo = o.xMotivo;
  xJust = o.xJust;
  cUF = o.cUF;
  ano = o.ano;
  CNPJ = o.CNPJ;
  Modelo = o.Modelo;
  Serie = o.Serie;
  nCTIni = o.nCTIni;
  nCTFin = o.nCTFin;
  dhRecbto = o.dhRecbto;
  nProt = o.nProt;
}

}  // namespace tarvo
