/*
 * Writes the model as CT-e, CT-e OS or GTV-e XML, choosing the groups by model number and layout
 * version. GerarXml drives the run: it sets VersaoDF and the access key, writes infCte, the QR
 * code group and the signature, and wraps it all with the protocol when there is one. The field
 * helpers at the end write a value or check it, and report through Gerador, whose alerts decide
 * the result of GerarXml.
 */
#include "cte/document/writer.h"

#include <cmath>
#include <cstdio>

#include "cte/document/text.h"
#include "cte/document/writer_support.h"

namespace tarvo::cte {

namespace {

std::string_view RootName(int modelo) { return ProcessedNames(modelo).element; }

}  // namespace

TCTeW::TCTeW(TCTe& AOwner) : DocumentWriter("|?xml version|CTe xmlns|infCte versao|ObsCont|ObsFisco|"), CTe(AOwner) {}

// Any model other than 64 and 67 is written as 57, including one that was never set.
int TCTeW::Modelo() const {
  const int modelo = CTe.ide.modelo;
  return modelo == 64 || modelo == 67 ? modelo : 57;
}

bool TCTeW::GerarXml() {
  Gerador.Clear();
  bool ok = false;
  VersaoDF = DblToVersaoCTe(ok, CTe.infCTe.versao);
  // Must come before any output: it changes the model, and the Id, the signature and the ide group
  // use what it sets.
  ComputeKey();

  const std::string version = CTe.infCTe.VersionText();
  const ProcessedLayout::Names names = ProcessedNames(Modelo());
  // A protocol number makes this a processed document. The wrapper opened here is closed only
  // after the protocol is written, near the end.
  const bool processed = !Blank(CTe.procCTe.nProt);
  if (processed) Gerador.wGrupo(XmlTag(names.wrapper, {{"versao", version}, {"xmlns", kNamespaceCTe}}));

  // Model 57 carries its version on infCte alone; the other two repeat it on the root element.
  if (Modelo() == 57) {
    Gerador.wGrupo(XmlTag(names.element, {{"xmlns", kNamespaceCTe}}));
  } else {
    Gerador.wGrupo(XmlTag(names.element, {{"xmlns", kNamespaceCTe}, {"versao", version}}));
  }
  Gerador.wGrupo(XmlTag("infCte", {{"versao", version}, {"Id", CTe.infCTe.Id}}));
  GerarInfCTe();
  Gerador.CloseGroup("infCte");
  GerarInfCTeSupl();
  WriteSignature(CTe.signature, CTe.infCTe.Id);
  Gerador.CloseGroup(RootName(Modelo()));

  if (processed) {
    const std::string received = DateTimeWithTimeZone(CTe.procCTe.dhRecbto, CTe.ide.cUF);
    Gerador.wTexto(CTe.procCTe.ProtocolXml("CTe", version, CTe.procCTe.chCTe, received));
    Gerador.CloseGroup(names.wrapper);
  }
  Gerador.gtAjustarRegistros(CTe.infCTe.Id);
  // False means that alerts were recorded; the XML has been generated all the same.
  return Gerador.ListaDeAlertas.empty();
}

// Builds the key from the model, then reads the check digit and the code back out of the Id, so
// that ide agrees with the key. With a cCT of -7 the key is asked for with -1, and the code it
// ends up with replaces the -7.
void TCTeW::ComputeKey() {
  TIde& ide = CTe.ide;
  // A code below -1 would not survive the trip through the key, so the second write would draw another: draw one
  // now and keep it.
  const int code = ide.cCT < -1 ? -1 : ide.cCT;
  ChaveCTe =
      AccessKey(ide.cUF, ide.dhEmi, CTe.emit.CNPJ, ide.serie, ide.nCT, TpEmisToStr(ide.tpEmis), code, ide.modelo);
  CTe.infCTe.Id = "CTe" + ChaveCTe;
  ide.cDV = ExtrairDigitoChaveAcesso(CTe.infCTe.Id);
  ide.cCT = ExtrairCodigoChaveAcesso(CTe.infCTe.Id);
}

// The calls follow the order in which the groups appear in the XML, so moving one moves its
// element.
void TCTeW::GerarInfCTe() {
  GerarIde();
  GerarCompl();
  GerarEmit();
  switch (Modelo()) {
    case 67:
      GerarTomador();
      break;
    case 64:
      GerarRem();
      GerarDest();
      break;
    default:
      GerarRem();
      GerarExped();
      GerarReceb();
      GerarDest();
  }
  // GTV-e has places of origin and destination and its own detail group in place of the values,
  // taxes and infCTeNorm of the other models.
  if (Modelo() == 64) {
    GerarLocal("origem", 117, CTe.origem);
    GerarLocal("destino", 127, CTe.destino);
    GerardetGTV();
  } else {
    GerarVPrest();
    GerarImp();
    GerarInfCTeNorm();
    GerarInfCTeComp();
    if (VersaoDF != ve400) GerarInfCTeAnu();
  }
  GerarautXML();
  if (From300()) GerarinfRespTec();
}

void TCTeW::GerarInfCTeSupl() {
  if (CTe.infCTeSupl.qrCodCTe.empty()) return;
  Gerador.wGrupo("infCTeSupl");
  Gerador.wCampo(tcStr, "#196", "qrCodCTe", 50, 1000, 1, CTe.infCTeSupl.qrCodCTe,
                 "Texto com o QR-Code impresso no DACTE");
  Gerador.CloseGroup("infCTeSupl");
}

void TCTeW::DateTimeField(std::string_view id, std::string_view tag, int occurrences, DateTime value,
                          std::string_view description) {
  WriteDateTime(id, tag, occurrences, value, From300(), CTe.ide.cUF, description);
}

void TCTeW::CheckKey(std::string_view id, std::string_view tag, std::string_view key, std::string_view description) {
  // A key without a single digit counts as absent and is not checked.
  if (!OnlyNumber(key).empty()) Gerador.CheckContent(ValidarChave(key), id, tag, description);
}

void TCTeW::CheckUF(std::string_view id, std::string_view tag, std::string_view uf, std::string_view description) {
  Gerador.CheckContent(ValidarUF(uf), id, tag, description);
}

void TCTeW::CheckMunicipio(std::string_view id, std::string_view tag, int cMun, std::string_view description) {
  Gerador.CheckContent(ValidarMunicipio(cMun), id, tag, description);
}

void TCTeW::CheckCodigoUF(std::string_view id, int cUF) {
  Gerador.CheckContent(ValidarCodigoUF(cUF), id, "cUF", "Código do UF (Unidade da Federação)");
}

void TCTeW::CheckIE(std::string_view id, std::string_view ie, std::string_view uf) {
  if (Opcoes.ValidarInscricoes) Gerador.CheckContent(ValidarIE(ie, uf), id, "IE", "Inscrição Estadual");
}

void TCTeW::WriteIE(std::string_view id, std::string_view ie, std::string_view uf, bool compare_trimmed) {
  // With compare_trimmed, "ISENTO " counts as exempt and is written as it stands. Without it that
  // text goes to OnlyNumber, which drops the letters.
  if ((compare_trimmed ? Trim(ie) : ie) == "ISENTO") {
    Gerador.wCampo(tcStr, id, "IE", 0, 14, 1, ie, "Inscrição Estadual");
  } else {
    Gerador.wCampo(tcStr, id, "IE", 2, 14, 1, OnlyNumber(ie), "Inscrição Estadual");
  }
  CheckIE(id, ie, uf);
}

}  // namespace tarvo::cte
