// Filling the datasets of one manifest: identification, issuer, parameters and the insurance, contracting-party and
// dangerous-goods lists of layout 3.00.
#include <cstdlib>

#include "foundation/fiscal/access_key.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/validation/formatters.h"
#include "foundation/values/date_text.h"
#include "mdfe/document/codes.h"
#include "platform/file_system.h"
#include "platform/regional_formats.h"
#include "printing/damdfe/datasets.h"

namespace tarvo::printing::damdfe {
namespace {

// Reads a code made of digits alone: "12" goes 1, then 1 * 10 + 2 = 12. One character that is not
// a digit makes the whole result 0, so "1a" gives 0 and not 1. Meant for short codes, up to nine
// digits.
int CodeNumber(std::string_view code) {
  int value = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return code.empty() ? 0 : value;
}

// Text of nothing but blanks leaves at the early return, so the second search is sure to find a
// character. For "  ab " first is 2 and the last is 3, which gives a length of 3 - 2 + 1 = 2.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The length alone decides: eleven characters are a CPF, any other length is formatted as a CNPJ.
// The value is therefore expected as bare digits, without punctuation.
std::string CpfOuCnpj(std::string_view value) {
  if (value.empty()) return {};  // a foreign contracting party has neither
  return Utf8Length(value) == 11 ? FormatarCPF(value) : FormatarCNPJ(value);
}

// Nine digits in groups of three, joined by the host's thousands separator.
std::string NumeroMDF(int numero) {
  // The zero padding gives the three substr calls their nine characters: 1234 becomes "000001234"
  // and prints as 000.001.234 where the host separates thousands with a point.
  const std::string digits = IntToStrZero(numero, 9);
  const char separator = platform::UserRegionalFormats().thousand_separator;
  return digits.substr(0, 3) + separator + digits.substr(3, 3) + separator + digits.substr(6, 3);
}

// A semicolon in the manifest's text marks a line break: "a; b" becomes "a\r\nb\r\n", with a line
// end after the last piece too. Blank text returns early, since otherwise it would yield an empty
// line instead of an empty field.
std::string Observacoes(std::string_view infCpl) {
  if (Trimmed(infCpl).empty()) return {};
  std::string lines;
  for (const std::string& piece : Split(';', infCpl)) lines += Trimmed(piece) + "\r\n";
  return lines;
}

}  // namespace

std::string Cnpj(std::string_view value) { return value.empty() ? std::string() : FormatarCNPJ(value); }

// The order of the tests is the order of precedence. The contingency notice appears only while no
// protocol is known from either source; after that the printer's own protocol wins over the
// manifest's. A contingency manifest that has since been authorised thus shows its nProt.
std::string TextoProtocolo(const mdfe::TMDFe& mdfe, std::string_view protocolo) {
  if (mdfe.Ide.tpEmis != teNormal && protocolo.empty() && mdfe.procMDFe.nProt.empty()) {
    return "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (" +
           FormatDateTimeBr(mdfe.Ide.dhEmi, "DD/MM/YYYY hh:nn:ss") + ")";
  }
  if (!protocolo.empty()) return std::string(protocolo);
  if (!mdfe.procMDFe.nProt.empty()) {
    // The receipt date is optional: without one the line is the number followed by the three
    // blanks. With one it follows the host's date and time separators, unlike the fixed mask of
    // the contingency notice.
    std::string text = mdfe.procMDFe.nProt + "   ";
    if (!mdfe.procMDFe.dhRecbto.IsZero()) {
      const auto& formats = platform::UserRegionalFormats();
      text += FormatDateTimeMask(mdfe.procMDFe.dhRecbto, "c", formats.date_separator, formats.time_separator);
    }
    return text;
  }
  return "MDFe sem Autorização de Uso da SEFAZ";
}

// Writes a single record. Append has to come before the setters, which fill the record just added.
// The enumerated values pass through their code text and CodeNumber, so the templates see the code
// numbers of the fiscal layout and do not depend on how the enumerators are numbered.
void CarregaIdentificacao(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config) {
  Dataset& d = ds.Get("Identificacao");
  const mdfe::TIde& ide = mdfe.Ide;
  d.Append();
  // The Id attribute carries a text prefix before the key; the digits alone are the 44 characters
  // this field holds. Chave gets the same key formatted for reading.
  d.SetText("Id", OnlyNumber(mdfe.infMDFe.Id));
  d.SetText("Chave", FormatarChaveAcesso(mdfe.infMDFe.Id));
  d.SetText("Protocolo", TextoProtocolo(mdfe, config.Protocolo));
  d.SetInteger("tpAmb", CodeNumber(TpAmbToStr(ide.tpAmb)));
  d.SetInteger("tpEmit", CodeNumber(mdfe::TpEmitenteToStr(ide.tpEmit)));
  d.SetText("Modelo", ide.modelo);
  d.SetText("serie", IntToStrZero(ide.serie, 3));
  d.SetText("nMDF", NumeroMDF(ide.nMDF));
  d.SetInteger("modal", CodeNumber(mdfe::ModalToStr(ide.modal)));
  d.SetDateTime("dhEmi", ide.dhEmi);
  d.SetInteger("tpEmis", CodeNumber(TpEmisToStr(ide.tpEmis)));
  d.SetText("UFIni", ide.UFIni);
  d.SetText("UFFim", ide.UFFim);
  d.SetText("OBS", Observacoes(mdfe.infAdic.infCpl));
  d.SetInteger("qCTe", mdfe.tot.qCTe);
  d.SetInteger("qCT", mdfe.tot.qCT);
  d.SetInteger("qNFe", mdfe.tot.qNFe);
  d.SetInteger("qNF", mdfe.tot.qNF);
  d.SetInteger("qMDFe", mdfe.tot.qMDFe);
  d.SetCurrency("qCarga", Currency::FromDouble(mdfe.tot.qCarga));
  d.SetDateTime("dhIniViagem", ide.dhIniViagem);
  std::string lacres;
  // The separator goes in front of each entry but the first, so "A1" and "A2" give "A1; A2" with
  // nothing trailing. The brackets make the choice apply to the separator alone and not to the
  // number.
  for (const auto& lacre : mdfe.lacres) lacres += (lacres.empty() ? "" : "; ") + lacre.nLacre;
  d.SetText("Lacres", lacres);
  d.SetCurrency("vCarga", Currency::FromDouble(mdfe.tot.vCarga));
  // Tonnes are tested for explicitly; any other unit value is labelled as kilograms.
  d.SetText("qDescPeso", mdfe.tot.cUnid == uTON ? "PESO TOTAL (Ton)" : "PESO TOTAL (Kg)");
  // The callback is empty when the printer has no component attached, and calling an empty
  // std::function throws, hence the test.
  if (config.UrlConsulta) d.SetText("URL", config.UrlConsulta(ide.cUF, ide.tpAmb, mdfe.infMDFe.versao));
}

// One record, all of it from the manifest except site, which comes from the printer's settings.
void CarregaEmitente(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config) {
  Dataset& d = ds.Get("Emitente");
  const mdfe::TenderEmit& ender = mdfe.emit.enderEmit;
  d.Append();
  d.SetText("CNPJ", CpfOuCnpj(mdfe.emit.CNPJCPF));
  d.SetText("IE", mdfe.emit.IE);
  d.SetText("xNome", mdfe.emit.xNome);
  d.SetText("xFant", mdfe.emit.xFant);
  d.SetText("xLgr", ender.xLgr);
  d.SetText("Nro", ender.nro);
  d.SetText("xCpl", ender.xCpl);
  d.SetText("xBairro", ender.xBairro);
  d.SetText("CMun", std::to_string(ender.cMun));
  d.SetText("xMun", CollateBr(ender.xMun));
  d.SetText("UF", ender.UF);
  // The model keeps the CEP as a number, which loses leading zeros: 1310100 is padded back to
  // "01310100" before formatting.
  d.SetText("CEP", ender.CEP == 0 ? std::string() : FormatarCEP(IntToStrZero(ender.CEP, 8)));  // none: blank
  d.SetText("Fone", FormatarFone(ender.fone));
  d.SetText("email", ender.email);
  d.SetText("site", config.Site);
}

// The version is stored as text with two decimals, so 3.0 reads "3.00".
void CarregaParametros(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config) {
  Dataset& d = ds.Get("Parametros");
  d.Append();
  d.SetText("Versao", FloatToString(mdfe.infMDFe.versao, '.', "#0.00"));
  d.SetText("Sistema", config.Sistema.empty() ? std::string(kSistemaPadrao) : config.Sistema);
  d.SetText("Usuario", config.Usuario);
  if (!config.Logo.empty()) {
    d.SetText("Imagem", config.Logo);
    if (platform::FileExists(config.Logo)) {
      // Logo may be a path or the image itself, and the file system decides: when a file of that
      // name exists, its contents become the picture.
      d.SetText("LogoCarregado", platform::ReadWholeFile(config.Logo));
    } else {
      // Text that names no existing file is taken as the image. It arrives as UTF-8, so it is
      // converted to one byte per character to get the image's bytes back.
      d.SetText("LogoCarregado", Utf8ToCp1252(config.Logo));
    }
  }
}

// One record per insurance entry. Its nAver values share one memo, a line each, with the break
// placed between entries: two of them give "x\r\ny".
void CarregaSeguro(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  Dataset& d = ds.Get("Seg");
  for (const auto& seg : mdfe.seg) {
    d.Append();
    d.SetInteger("infResp_respSeg", std::atoi(mdfe::RspSeguroMDFeToStr(seg.respSeg).c_str()));
    d.SetText("infResp_respSegStr", mdfe::RspSeguroMDFeToStrText(seg.respSeg));
    d.SetText("infResp_CNPJCPF", FormatarCNPJouCPF(seg.CNPJCPF));
    d.SetText("infSeg_xSeg", seg.xSeg);
    d.SetText("infSeg_CNPJ", Cnpj(seg.CNPJ));
    d.SetText("nApol", seg.nApol);
    std::string averbacoes;
    for (const auto& aver : seg.aver) averbacoes += (averbacoes.empty() ? "" : "\r\n") + aver.nAver;
    d.SetText("nAver", averbacoes);
  }
}

void CarregaContratantes(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  Dataset& d = ds.Get("Contratantes");
  for (const auto& contratante : mdfe.rodo.infANTT.infContratante) {
    d.Append();
    d.SetText("CNPJCPF", CpfOuCnpj(contratante.CNPJCPF));
  }
}

// One record per dangerous product, repeating the document's key so a template can tie product to
// document; a document without such products adds nothing. The key is stored as the manifest holds
// it, whereas Documentos stores it formatted, so the two Chave fields do not compare equal as they
// stand.
void CarregaPeri(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  Dataset& d = ds.Get("Peri");
  // One routine serves both document lists because their peri collections have the same type.
  auto add = [&](const std::string& chave, const mdfe::TPeriCTeCollection& produtos) {
    for (const auto& peri : produtos) {
      d.Append();
      d.SetText("Chave", chave);
      d.SetText("nONU", peri.nONU);
      d.SetText("xNomeAE", peri.xNomeAE);
      d.SetText("xClaRisco", peri.xClaRisco);
      d.SetText("grEmb", peri.grEmb);
      d.SetText("qTotProd", peri.qTotProd);
      d.SetText("qVolTipo", peri.qVolTipo);
    }
  };
  for (const auto& municipio : mdfe.infDoc.infMunDescarga) {
    for (const auto& cte : municipio.infCTe) add(cte.chCTe, cte.peri);
    for (const auto& nfe : municipio.infNFe) add(nfe.chNFe, nfe.peri);
  }
}

// Clearing must come first: the loaders only append, so without it the records of the previous
// manifest would remain in front of the new ones. The loaders write to different datasets and do
// not read each other's results.
void DAMDFeDatasets::CarregaDados(const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config) {
  LimpaDados();
  CarregaParametros(*this, mdfe, config);
  CarregaIdentificacao(*this, mdfe, config);
  for (const auto& municipio : mdfe.Ide.infMunCarrega) {
    Get("MunCarrega").Append();
    Get("MunCarrega").SetText("xMunCarrega", municipio.xMunCarrega);
  }
  for (const auto& percurso : mdfe.Ide.infPercurso) {
    Get("Percurso").Append();
    Get("Percurso").SetText("UFPer", percurso.UFPer);
  }
  CarregaEmitente(*this, mdfe, config);
  CarregaDocumentos(*this, mdfe);
  CarregaModal(*this, mdfe);
  // Called whatever the modal is; a manifest whose waterway lists are empty gets no records from
  // it.
  CarregaListasAquaviario(*this, mdfe);
  // The exact comparison works because 3.0 has an exact binary form. Under any other version these
  // three datasets stay empty, as LimpaDados left them.
  if (mdfe.infMDFe.versao == 3.0) {
    CarregaSeguro(*this, mdfe);
    CarregaContratantes(*this, mdfe);
    CarregaPeri(*this, mdfe);
  }
}

// Works on code points, not bytes, since an accented letter takes two bytes in UTF-8. "São João
// d'Água" becomes "SAO JOAO DAGUA": the accents are folded and the apostrophe disappears without
// leaving a blank.
std::string CollateBr(std::string_view text) {
  std::string out;
  for (std::size_t offset = 0; offset < text.size();) {
    std::size_t length = 1;
    const char32_t c = Utf8Decode(text, offset, length);
    // A decoded length of zero still advances by one byte; otherwise the loop would never end.
    offset += length == 0 ? 1 : length;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') {
      // ASCII capitals lie 32 below the small letters, so 'a' (97) becomes 'A' (65). The accented
      // ranges below pair up the same way, such as 192 to 197 with 224 to 229.
      out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    } else if ((c >= 192 && c <= 197) || (c >= 224 && c <= 229)) {
      out += 'A';
    } else if (c == 199 || c == 231) {
      out += 'C';
    } else if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235)) {
      out += 'E';
    } else if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239)) {
      out += 'I';
    } else if (c == 209 || c == 241) {
      out += 'N';
    } else if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246)) {
      out += 'O';
    } else if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252)) {
      out += 'U';
    } else if (c == 221 || c == 253 || c == 255) {
      out += 'Y';
    } else if (c > 127) {
      out += ' ';
    }
  }
  return out;
}

}  // namespace tarvo::printing::damdfe
