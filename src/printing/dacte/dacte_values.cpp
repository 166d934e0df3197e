/*
 * Works out the texts that the CT-e forms print, without touching any page. The functions take the
 * CT-e by constant reference and return new values, so they keep no shared state and can be called
 * in any order. Small formatters for numbers, dates and post codes feed the larger builders for
 * parties, protocol area, observations, document rows, cargo, insurance and taxes. Two decisions
 * recur: StatusConhecido separates settled documents from the rest, and Layout300 selects between
 * fields or cells that differ by layout version.
 */
#include "printing/dacte/dacte_values.h"

#include "cte/document/codes.h"
#include "cte/services/component.h"
#include "foundation/codes/codes.h"
#include "foundation/codes/tax_situation.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/validation/formatters.h"
#include "foundation/values/date_text.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

// Goes through Currency to reuse the decimal formatter. The mask is written with "," for grouping
// and the result comes out in Brazilian style: 1234567 with "000,000,000" gives "001.234.567".
std::string Mascara(std::int64_t value, std::string_view mask) { return FormatFloatBr(Currency::FromInt(value), mask); }

// A negative number prints as zero, "000.000.000", so no sign reaches the field.
std::string Numero9(int value) { return Mascara(value < 0 ? 0 : value, "000,000,000"); }

std::string Folha(int page, int total) { return Mascara(page, "00") + "/" + Mascara(total, "00"); }

std::string DataHora(DateTime value) { return value.IsZero() ? std::string() : FormatDateTimeBr(value); }
std::string Data(DateTime value) { return value.IsZero() ? std::string() : FormatDateBr(value); }
std::string Valor(Currency value, std::string_view mask) { return FormatFloatBr(value, mask); }
std::string Valor(double value, std::string_view mask) { return FormatFloatBr(value, mask); }
// A value that is present but zero still prints, as "0,00" with kM0; only an absent one is blank.
// ValorNaoNulo is for plain Currency fields, where zero is the only sign of absence.
std::string Valor(const std::optional<Currency>& value, std::string_view mask) {
  return value ? Valor(*value, mask) : std::string();
}
std::string ValorNaoNulo(Currency value, std::string_view mask) {
  return value.IsZero() ? std::string() : Valor(value, mask);
}

std::string Cep(int cep) { return cep == 0 ? std::string() : FormatarCEP(cep); }

std::string Chave(const TCTe& cte) { return OnlyNumber(cte.infCTe.Id); }

// The version is a floating-point number, so the small tolerance keeps a 3.00 stored slightly low
// from being taken for an older layout.
bool Layout300(const TCTe& cte) { return cte.infCTe.versao >= 3.00 - 1e-9; }

namespace {

// The two parts with the separator between them; a part the document leaves empty prints alone, and two empty
// parts print nothing.
std::string Joined(std::string_view first, std::string_view separator, std::string_view second) {
  if (first.empty() || second.empty()) return std::string(first) + std::string(second);
  return std::string(first) + std::string(separator) + std::string(second);
}

// One template serves the different party types because they share these field names. The address
// is a separate argument since each type keeps it under its own member name, such as enderReme or
// enderDest.
template <typename P, typename A>
Party MakeParty(const P& party, const A& ender) {
  Party p;
  p.nome = party.xNome;
  p.endereco1 = Joined(ender.xLgr, ", ", ender.nro);
  p.endereco2 = Joined(ender.xCpl, " - ", ender.xBairro);
  p.cep = Cep(ender.CEP);
  p.municipio = Joined(ender.xMun, " - ", ender.UF);
  p.cnpjcpf = FormatarCNPJouCPF(party.CNPJCPF);
  p.ie = party.IE;
  p.pais = ender.xPais;
  p.fone = FormatarFone(party.fone);
  p.uf = ender.UF;
  return p;
}

// The taker's block prints its address on one line.
Party OneLine(Party p, const TEndereco& ender) {
  // Gives "Rua A, 10 - Sala 2 - Centro", or "Rua A, 10 - Centro" without a complement. The second
  // line is then cleared, since its complement and district are already in the first.
  p.endereco1 = Joined(Joined(Joined(ender.xLgr, ", ", ender.nro), " - ", ender.xCpl), " - ", ender.xBairro);
  p.endereco2.clear();
  return p;
}

}  // namespace

// A party the CT-e does not name prints an empty block.
Party Remetente(const TCTe& cte) { return cte.rem.xNome.empty() ? Party{} : MakeParty(cte.rem, cte.rem.enderReme); }
Party Destinatario(const TCTe& cte) {
  return cte.dest.xNome.empty() ? Party{} : MakeParty(cte.dest, cte.dest.enderDest);
}
Party Expedidor(const TCTe& cte) {
  return cte.exped.xNome.empty() ? Party{} : MakeParty(cte.exped, cte.exped.enderExped);
}
Party Recebedor(const TCTe& cte) {
  return cte.receb.xNome.empty() ? Party{} : MakeParty(cte.receb, cte.receb.enderReceb);
}

// The order of the tests decides: model 67 first, then a named toma4, then the code in toma03.
// NomeTomador repeats the same selection, so a change here has to be made there too, or the stub
// would name another taker than the block.
Party Tomador(const TCTe& cte) {
  if (cte.ide.modelo == 67) return OneLine(MakeParty(cte.toma, cte.toma.enderToma), cte.toma.enderToma);
  if (!cte.ide.toma4.xNome.empty())
    return OneLine(MakeParty(cte.ide.toma4, cte.ide.toma4.enderToma), cte.ide.toma4.enderToma);
  switch (cte.ide.toma03.Toma) {
    case tmRemetente:
      return OneLine(Remetente(cte), cte.rem.enderReme);
    case tmExpedidor:
      return OneLine(MakeParty(cte.exped, cte.exped.enderExped), cte.exped.enderExped);
    case tmRecebedor:
      return OneLine(MakeParty(cte.receb, cte.receb.enderReceb), cte.receb.enderReceb);
    case tmDestinatario:
      return OneLine(Destinatario(cte), cte.dest.enderDest);
    default:
      return {};
  }
}

// Keeps to the names alone, which spares the address and phone formatting that Tomador does.
std::string NomeTomador(const TCTe& cte) {
  if (cte.ide.modelo == 67) return cte.toma.xNome;
  if (!cte.ide.toma4.xNome.empty()) return cte.ide.toma4.xNome;
  switch (cte.ide.toma03.Toma) {
    case tmRemetente:
      return cte.rem.xNome;
    case tmExpedidor:
      return cte.exped.xNome;
    case tmRecebedor:
      return cte.receb.xNome;
    case tmDestinatario:
      return cte.dest.xNome;
    default:
      return {};
  }
}

bool Autorizado(int cStat) { return cStat == 100 || cStat == 150; }
bool Cancelado(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }
// 301 and 302 deny the use for the issuer's or the recipient's irregularity, as 110 does.
bool Denegado(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302; }
// Zero and rejection codes give false. Protocolo uses the answer to choose between protocol and
// contingency key, and Observacoes uses it for the contingency notice and the stamp, so a new
// settled code belongs in one of the three tests it combines.
bool StatusConhecido(int cStat) { return Autorizado(cStat) || Cancelado(cStat) || Denegado(cStat); }

std::string ChaveContingencia(const TCTe& cte, const TZarqCTe* componente) {
  // The component's own rule, so that the DACTE shows the key the component gives. It reads only the CT-e, so a
  // printer linked to no component asks one of its own.
  if (componente) return componente->GerarChaveContingencia(cte);
  return TZarqCTe().GerarChaveContingencia(cte);
}

// The two lambdas each fill the area in one way, and the issue type picks which one runs. The
// status read here comes from the CT-e's own protocol, even when the caller supplies the protocol
// line.
ProtocolArea Protocolo(const TCTe& cte, std::string_view protocolo, const TZarqCTe* componente) {
  ProtocolArea area;
  const int cStat = cte.procCTe.cStat;
  const auto contingency = [&] {
    area.consulta = false;
    area.contingencia = true;
    area.caption = "DADOS DO CT-E";
    area.chave_contingencia = ChaveContingencia(cte, componente);
    area.linha = FormatarChaveAcesso(area.chave_contingencia);
  };
  // The three status groups have no code in common, so at most one caption is set. A status
  // outside them keeps the default "N. PROTOCOLO" from the structure.
  const auto protocol = [&] {
    if (Autorizado(cStat)) area.caption = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
    if (Cancelado(cStat)) area.caption = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
    if (Denegado(cStat)) area.caption = "PROTOCOLO DE DENEGAÇÃO DE USO";
    area.linha =
        !protocolo.empty() ? std::string(protocolo) : cte.procCTe.nProt + "   " + DataHora(cte.procCTe.dhRecbto);
  };
  switch (cte.ide.tpEmis) {
    case teNormal:
    case teSCAN:
    case teSVCRS:
    case teSVCSP:
      protocol();
      break;
    case teContingencia:
    case teFSDA:
      // A contingency document shows its protocol once the authority has settled it: status 100
      // prints the protocol, status 0 the contingency key.
      StatusConhecido(cStat) ? protocol() : contingency();
      break;
    case teDPEC:
      // This issue type shows the contingency key whatever the status is.
      contingency();
      break;
    default:
      break;  // SVC-AN and off-line: the area stays as designed, without a protocol
  }
  return area;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The break goes before each line but the first, so the text never ends in a break that would
  // add a blank line to the block.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

std::vector<std::string> TextLines(std::string_view text) {
  // The line-break marker is escaped in the document's XML, so a document read back holds it unescaped: both forms
  // break the line.
  std::string s = FastStringReplace(text, "&lt;BR&gt;", "\n", true, true);
  s = FastStringReplace(s, "<BR>", "\n", true, true);
  // Semicolons are replaced only after the markers, because the escaped marker itself contains
  // semicolons and would be torn apart first.
  s = FastStringReplace(s, ";", "\n");
  // Leaves "\n" as the one separator for the loop below; otherwise lines from Windows text would
  // keep a trailing carriage return.
  s = FastStringReplace(s, "\r\n", "\n");
  std::vector<std::string> lines;
  // Without this check the loop would return one empty line for an empty text.
  if (s.empty()) return lines;
  std::size_t start = 0;
  // For "A;B", now "A\nB", the first pass cuts "A" and moves start to 2; the second finds no
  // further break, takes "B" to the end and stops. A text that ends in a separator yields a final
  // empty line.
  for (;;) {
    const std::size_t end = s.find('\n', start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Collects the free text and the notices in one string and splits it at the end, so each notice
// starts on its own line and the separators in xObs are honoured by the same rule.
Observations Observacoes(const TCTe& cte, bool cancelada, bool epec_enviado) {
  Observations obs;
  std::string text = cte.compl_.xObs;
  const int cStat = cte.procCTe.cStat;
  const TkfnTipoEmissao tpEmis = cte.ide.tpEmis;
  // The break is added only after existing text, so a notice on a CT-e without xObs does not start
  // with a blank line.
  const auto add = [&](std::string_view line) { text += (text.empty() ? "" : "\n") + std::string(line); };
  if ((tpEmis == teContingencia || tpEmis == teDPEC || tpEmis == teFSDA) && !StatusConhecido(cStat))
    add("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
  if (tpEmis == teDPEC && epec_enviado) add("EPEC regularmente recebida pela Receita Federal do Brasil");
  obs.lines = TextLines(text);

  // The test environment is checked first and outranks the status: a cancelled document issued
  // there carries the no-fiscal-value stamp, not the cancellation one. A missing protocol number
  // is what marks it as not sent.
  if (cte.ide.tpAmb == taHomologacao) {
    if (obs.lines.size() < 5) obs.lines.resize(6);
    obs.stamp = cte.procCTe.nProt.empty() ? "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO"
                                          : "CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO";
  } else if (cStat <= 0) {
    // A number without a status says nothing of the document's fate: only Cancelada then marks it.
    if (cte.procCTe.nProt.empty())
      obs.stamp = "CT-e NÃO ENVIADO, SEM VALOR FISCAL";
    else if (cancelada)
      obs.stamp = "CT-e CANCELADO";
  } else {
    // Later assignments win. Status 100 with `cancelada` gives "CT-e CANCELADO", status 110 with
    // it gives "CT-e DENEGADO", and an unsettled status shows the authority's own reason. Status
    // 100 alone leaves the stamp empty.
    if (Cancelado(cStat) || cancelada) obs.stamp = "CT-e CANCELADO";
    if (Denegado(cStat)) obs.stamp = "CT-e DENEGADO";
    if (!StatusConhecido(cStat)) obs.stamp = cte.procCTe.xMotivo;
  }
  return obs;
}

namespace {

// Pairs the documents of one list into rows: each list starts on a new row.
class RowFiller {
 public:
  explicit RowFiller(std::vector<DocumentRow>& rows) : rows_(rows) {}
  // The next document opens a new row even if the last one is half filled; that row's right half
  // stays blank.
  void Start() { left_ = true; }
  // Three documents give two rows: the first two side by side, the third alone on the left. left_
  // turns false only after a row was pushed, which is why back() on the right-hand branch has a
  // row to return.
  void Add(std::string tipo, std::string cnpjcpf, std::string documento) {
    if (left_) {
      rows_.push_back({std::move(tipo), std::move(cnpjcpf), std::move(documento), {}, {}, {}});
    } else {
      DocumentRow& row = rows_.back();
      row.tipo2 = std::move(tipo), row.cnpjcpf2 = std::move(cnpjcpf), row.documento2 = std::move(documento);
    }
    left_ = !left_;
  }
  bool Left() const { return left_; }

 private:
  std::vector<DocumentRow>& rows_;
  bool left_ = true;
};

// substr throws when the start lies past the end of the text, so a short or empty key is answered
// with an empty string instead.
std::string Cut(std::string_view text, std::size_t from, std::size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

}  // namespace

namespace {

// A bill of lading prints without a kind.
constexpr CodeTable<TkfteTipoDocumentoAnterior, 14> kNomesDocAnterior{{{daCTRC, "CTRC"},
                                                                       {daCTAC, "CTAC"},
                                                                       {daACT, "ACT"},
                                                                       {daNF7, "NF M7"},
                                                                       {daNF27, "NF M27"},
                                                                       {daCAN, "CAN"},
                                                                       {daCTMC, "CTMC"},
                                                                       {daATRE, "ATRE"},
                                                                       {daDTA, "DTA"},
                                                                       {daCAI, "CAI"},
                                                                       {daCCPI, "CCPI"},
                                                                       {daCA, "CA"},
                                                                       {daTIF, "TIF"},
                                                                       {daOutros, "Outros"}}};

}  // namespace

// The names are matched by enumerator, not by position, so the order of the table's rows carries
// no meaning.
std::string TipoDocAnterior(TkfteTipoDocumentoAnterior tipo) { return kNomesDocAnterior.ToCode(tipo); }

std::string EnderecoEmitente(const TCTe& cte) {
  const TEnderEmit& ender = cte.emit.enderEmit;
  // The street line has no leading break; `add` puts one before each later line.
  std::string lines = ender.xLgr + (ender.nro == "0" ? std::string() : ", " + ender.nro);
  const auto add = [&](const std::string& line) { lines += "\n" + line; };
  if (!ender.xCpl.empty()) add(ender.xCpl);
  if (!ender.xBairro.empty()) add(ender.xBairro);
  // The town, CNPJ, registration and phone lines are added even when their values are blank; only
  // complement and district are dropped. A post code of 0 removes its label and dash as well.
  add((ender.CEP == 0 ? std::string() : "CEP: " + Cep(ender.CEP) + " - ") + ender.xMun + " - " + ender.UF);
  add("CNPJ: " + FormatarCNPJ(cte.emit.CNPJ));
  add("INSCRIÇÃO ESTADUAL: " + cte.emit.IE);
  add("TELEFONE: " + FormatarFone(ender.fone));
  return lines;
}

Documents Documentos(const TCTe& cte) {
  Documents docs;
  const TInfDoc& infDoc = cte.infCTeNorm.infDoc;
  const TEmiDocAntCollection& anteriores = cte.infCTeNorm.docAnt.emiDocAnt;
  // Each later test overrides the captions of the earlier ones. With both paper invoices and NF-e
  // the issuer column ends as "CHAVE DO DF-e" and the number caption is blank. With no documents
  // at all both captions stay empty.
  if (infDoc.infNF.Count() > 0 || anteriores.Count() > 0) {
    docs.emitente_caption = "CNPJ/CPF EMITENTE";
    docs.numero_caption = "SÉRIE/NRO. DOCUMENTO";
  }
  if (infDoc.infNFe.Count() > 0 || anteriores.Count() > 0) {
    docs.emitente_caption = "CHAVE DO DF-e";
    docs.numero_caption.clear();
  }
  if (infDoc.infOutros.Count() > 0) {
    docs.emitente_caption = "CNPJ/CPF EMITENTE";
    docs.numero_caption.clear();
  }

  RowFiller rows(docs.rows);
  const std::string remetente = FormatarCNPJouCPF(cte.rem.CNPJCPF);
  rows.Start();
  for (const TInfNFCollectionItem& nf : infDoc.infNF) rows.Add("NF", remetente, nf.serie + "-" + nf.nDoc);
  rows.Start();
  // In a 44-digit access key the nine characters from index 25 are the document number, which goes
  // into the kind column. The issuer column takes the full key, and the number column stays empty.
  for (const TInfNFeCollectionItem& nfe : infDoc.infNFe)
    rows.Add("NF-E " + Cut(nfe.chave, 25, 9), FormatarChaveAcesso(nfe.chave), {});
  rows.Start();
  for (const TInfOutrosCollectionItem& outro : infDoc.infOutros) {
    const std::string desc(Trim(outro.descOutros));
    // There is no default branch: a kind not listed adds no document and leaves the next one in
    // the same half of the row.
    switch (outro.tpDoc) {
      case tdDeclaracao:
        rows.Add("DECLAR", remetente, "N. Doc.: " + outro.nDoc);
        break;
      case tdDutoviario:
        rows.Add("DUTO", remetente, "Dutoviário Doc.: " + outro.nDoc);
        break;
      case tdCFeSAT:
        rows.Add("CF-e SAT ", remetente, "CF-e SAT.: " + outro.nDoc);
        break;
      case tdNFCe:
        // The access key of an NFC-e is taken from descOutros, so the number is cut from there at
        // the same position as for an NF-e.
        rows.Add((rows.Left() ? "NFC-e " : "NFC-E ") + Cut(desc, 25, 9), FormatarChaveAcesso(desc), {});
        break;
      case tdOutros:
        rows.Add("Outros", remetente, Cut(desc, 0, 25) + " Doc.: " + outro.nDoc);
        break;
    }
  }
  for (const TEmiDocAntCollectionItem& emitente : anteriores) {
    for (const TIdDocAntCollectionItem& id : emitente.idDocAnt) {
      // Called before each of the two lists, so paper and electronic documents never share a row,
      // even under the same issuer.
      rows.Start();
      for (const TIdDocAntPapCollectionItem& pap : id.idDocAntPap)
        rows.Add(TipoDocAnterior(pap.tpDoc), FormatarCNPJouCPF(emitente.CNPJCPF), pap.serie + "-" + pap.nDoc);
      rows.Start();
      // The key has a different field in each layout: chCTe from 3.00 on, chave before it.
      for (const TIdDocAntEleCollectionItem& ele : id.idDocAntEle)
        rows.Add("CT-E", FormatarChaveAcesso(Layout300(cte) ? ele.chCTe : ele.chave), {});
    }
  }
  return docs;
}

Quantities Quantidades(const TInfCarga& carga) {
  Quantities q;
  for (const TInfQCollectionItem& item : carga.infQ) {
    // The measure name is free text, so "Peso Bruto " has to match "PESO BRUTO" whatever its case
    // and outer spaces.
    const std::string tipo = UpperLatin1(Trim(item.tpMed));
    // Chooses the weight column by the measure name; a name it does not recognise falls into
    // `aferido`, so no weight is lost.
    const auto peso = [&](Currency quantidade) {
      const std::string text = Valor(quantidade, kM7);
      if (tipo == "PESO BRUTO")
        q.bruto.push_back(text);
      else if (tipo == "PESO BASE DE CALCULO" || tipo == "PESO BC")
        q.base.push_back(text);
      else
        q.aferido.push_back(text);
    };
    switch (item.cUnid) {
      case uM3:
        q.cubagem.push_back(Valor(item.qCarga, kM7));
        break;
      case uKG:
        peso(item.qCarga);
        break;
      case uTON:
        // Tonnes are converted to kilograms, so the weight columns hold one unit: 1.5 t under
        // "PESO BRUTO" prints as "1.500,0000" in `bruto`.
        peso(item.qCarga * 1000);
        break;
      default:
        // Other units have no column of their own, so the entry carries its measure name and unit
        // with it.
        q.volumes.push_back(item.tpMed + ": " + Valor(item.qCarga, kM7) + " " + UnidMedToDescricaoStr(item.cUnid));
        break;
    }
  }
  return q;
}

std::vector<Insurance> Seguros(const TCTe& cte) {
  // The order follows the numeric value of respSeg, which is used directly as the index.
  static constexpr const char* kResponsaveis[] = {"Remetente",    "Expedidor", "Recebedor",
                                                  "Destinatário", "Emitente",  "Tomador"};
  std::vector<Insurance> list;
  for (const TSegCollectionItem& seg : cte.infCTeNorm.seg) {
    const auto index = static_cast<std::size_t>(seg.respSeg);
    // A code past the end of the table prints no responsible party; a negative one becomes a very
    // large index in the cast and ends the same way.
    list.push_back({index < std::size(kResponsaveis) ? kResponsaveis[index] : "", seg.xSeg, seg.nApol, seg.nAver});
  }
  const TMultimodal& multimodal = cte.infCTeNorm.multimodal;
  // An insurer or a policy number is enough to add the row; an endorsement number alone is not.
  // The responsible party stays blank here.
  if (cte.ide.modal == mdMultimodal && (!multimodal.xSeg.empty() || !multimodal.nApol.empty()))
    list.push_back({{}, multimodal.xSeg, multimodal.nApol, multimodal.nAver});
  return list;
}

// Only the group that matches the tax situation is read. The cells a case does not assign stay
// empty, so the form prints blanks there instead of zeros.
TaxCells Impostos(const TCTe& cte) {
  const TICMS& icms = cte.imp.ICMS;
  TaxCells t;
  t.situacao = CSTICMSToStrTagPosText(icms.SituTrib);
  switch (icms.SituTrib) {
    case cst00:
      t.base = Valor(icms.ICMS00.vBC, kM2), t.aliquota = Valor(icms.ICMS00.pICMS, kM0);
      t.valor = Valor(icms.ICMS00.vICMS, kM0);
      break;
    case cst20:
      t.base = Valor(icms.ICMS20.vBC, kM2), t.aliquota = Valor(icms.ICMS20.pICMS, kM0);
      t.valor = Valor(icms.ICMS20.vICMS, kM0), t.reducao = Valor(icms.ICMS20.pRedBC, kM0);
      break;
    case cst60:
      // The tax withheld earlier prints in the ordinary value cell from layout 3.00 on, and in the
      // `st` cell for older layouts.
      t.base = Valor(icms.ICMS60.vBCSTRet, kM2), t.aliquota = Valor(icms.ICMS60.pICMSSTRet, kM0);
      (Layout300(cte) ? t.valor : t.st) = Valor(icms.ICMS60.vICMSSTRet, kM2);
      break;
    case cst90:
      t.base = Valor(icms.ICMS90.vBC, kM2), t.aliquota = Valor(icms.ICMS90.pICMS, kM0);
      // A zero reduction prints blank here and in the other-state case, while the cst20 case
      // prints it even when zero.
      t.valor = Valor(icms.ICMS90.vICMS, kM2), t.reducao = ValorNaoNulo(icms.ICMS90.pRedBC, kM0);
      break;
    case cstICMSOutraUF:
      t.base = Valor(icms.ICMSOutraUF.vBCOutraUF, kM2), t.aliquota = Valor(icms.ICMSOutraUF.pICMSOutraUF, kM0);
      t.valor = Valor(icms.ICMSOutraUF.vICMSOutraUF, kM2),
      t.reducao = ValorNaoNulo(icms.ICMSOutraUF.pRedBCOutraUF, kM0);
      break;
    default:
      break;  // exempt and other situations print no values
  }
  return t;
}

// The amount goes in exactly as received, so its decimals and separators are the caller's choice.
std::string ResumoCanhoto(const TCTe& cte, std::string_view valor) {
  return "EMIT: " + cte.emit.xNome + " - EMISSÃO: " + Data(cte.ide.dhEmi) + "  -  TOMADOR: " + NomeTomador(cte) +
         " - VALOR A RECEBER: R$ " + std::string(valor);
}

}  // namespace tarvo::printing::dacte
