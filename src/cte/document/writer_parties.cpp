// ide with its takers, compl, and the parties with their addresses.
#include <string>

#include "cte/document/text.h"
#include "cte/document/writer.h"
#include "cte/document/writer_support.h"
#include "foundation/values/date_text.h"

namespace tarvo::cte {

namespace {

// Writes the identification of the document, its additional data, and the issuer, takers and other
// parties. Each Gerar routine reads its part of the shared CTe, returns early when an optional
// group has nothing to hold, and otherwise writes through the shared Gerador in the order the
// elements must have. The takers and the four parties rem, exped, receb and dest go through
// WriteParty, with a PartyLayout for the IDs and a PartyFields for the values, and from there to
// WriteAddress. The delivery plan works alike, with constant PlanGroup tables and one writing
// routine. Version and model decide which elements appear and where.
constexpr std::string_view kHomologacao300 = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// Differs from the text above only in its first word, CTE without the hyphen. WriteParty uses this
// one for ve400 and the other for the remaining versions, so the two must not be merged.
constexpr std::string_view kHomologacao400 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

}  // namespace

// The IDs of one party group; empty where the party has no such element.
struct TCTeW::PartyLayout {
  // The layouts below are filled by position, and nearly all members are texts. A member added or
  // moved here shifts the values after it in each of those tables, mostly without an error from
  // the compiler.
  std::string_view tag;
  std::string_view id;
  std::string_view cnpj, cpf, ie, xNome, xFant, fone;
  std::string_view address_tag;
  // A number and not a text like the other IDs, because WriteAddress adds to it to get the ID of
  // each address element.
  int address_id;
  std::string_view email;
  bool homologation_name;  // replaced in homologation
  std::string_view isuf = {};
};

// Holds references and pointers into CTe, not copies, and is built in the call to WriteParty,
// which uses it only while that call lasts. A null pointer means that the party has no such
// element, which is different from an empty text in an existing one. The address is not const
// because WriteAddress takes it that way.
struct TCTeW::PartyFields {
  const std::string& CNPJCPF;
  const std::string& IE;
  const std::string& xNome;
  const std::string* xFant;
  const std::string& fone;
  TEndereco& address;
  const std::string& email;
  const TkfteTomador* toma = nullptr;  // the first field of toma4
  const std::string* ISUF = nullptr;
};

// The elements of ide stand in a fixed sequence, so a version or model test here also fixes a
// position. CTe.infCTe.Id must be filled before this runs, as the document code is taken from it.
void TCTeW::GerarIde() {
  const TIde& ide = CTe.ide;
  const int modelo = Modelo();
  Gerador.wGrupo("ide", "#004");
  Gerador.wCampo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código do UF (Unidade da Federação)");
  CheckCodigoUF("#005", ide.cUF);
  // The code comes out of the access key, not out of a field of ide, so the two cannot disagree.
  // Padding restores the zeros in front: a code of 1234 is written as 00001234, to meet the fixed
  // size of 8.
  Gerador.wCampo(tcStr, "#006", "cCT", 8, 8, 1, ZeroPadded(ExtrairCodigoChaveAcesso(CTe.infCTe.Id), 8),
                 "Número da Nota Fiscal Eletrônica");
  Gerador.wCampo(tcInt, "#007", "CFOP", 4, 4, 1, ide.CFOP, "CFOP");
  Gerador.wCampo(tcStr, "#008", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
  if (VersaoDF == ve200) {
    Gerador.wCampo(tcStr, "#009", "forPag", 1, 1, 1, tpforPagToStr(ide.forPag), "Indicador da forma de pagamento");
  }
  Gerador.wCampo(tcInt, "#010", "mod", 2, 2, 1, ide.modelo, "Modelo");
  Gerador.wCampo(tcInt, "#011", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
  Gerador.wCampo(tcInt, "#012", "nCT", 1, 9, 1, ide.nCT, "Número do Documento Fiscal");
  DateTimeField("#013", "dhEmi", 1, ide.dhEmi, "Data de emissão");
  Gerador.wCampo(tcStr, "#014", "tpImp", 1, 1, 1, TpImpToStr(ide.tpImp), "Formato de Impressão do Documento Auxiliar");
  Gerador.wCampo(tcStr, "#015", "tpEmis", 1, 1, 1, TpEmisToStr(ide.tpEmis), "Forma de Emissão do DF-e");
  Gerador.wCampo(tcInt, "#016", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
  Gerador.wCampo(tcStr, "#017", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcStr, "#018", "tpCTe", 1, 1, 1, tpCTePagToStr(ide.tpCTe), "Tipo do Conhecimento");
  if (modelo != 64) {
    Gerador.wCampo(tcStr, "#019", "procEmi", 1, 1, 1, procEmiToStr(ide.procEmi), "Processo de emissão do DF-e");
  }
  Gerador.wCampo(tcStr, "#020", "verProc", 1, 20, 1, ide.verProc, "Versão do Processo de emissão do DF-e");
  // Written only when the answer is yes. For any other value the element is absent, rather than
  // present with a code for no.
  if (From300() && modelo == 57 && ide.indGlobalizado == tiSim) {
    Gerador.wCampo(tcStr, "#020", "indGlobalizado", 1, 1, 0, TIndicadorToStr(ide.indGlobalizado),
                   "Indicador de CT-e Globalizado");
  }
  if (VersaoDF == ve200) {
    const std::string ref = OnlyNumber(ide.refCTe);
    Gerador.wCampo(tcStr, "#021", "refCTE", 44, 44, 0, ref, "Chave de acesso do CT-e referenciado");
    // The element holds the digits alone, and the check gets the key as entered.
    CheckKey("#021", "refCTE", ide.refCTe, "Chave de acesso do CT-e referenciado");
  }
  Gerador.wCampo(tcInt, "#022", "cMunEnv", 7, 7, 1, ide.cMunEnv, "Código do Município onde o CT-e está sendo emitido");
  CheckMunicipio("#022", "cMunEnv", ide.cMunEnv, "Código do Município onde o CT-e está sendo emitido");
  Gerador.wCampo(tcStr, "#023", "xMunEnv", 2, 60, 1, ide.xMunEnv, "Nome do Município");
  Gerador.wCampo(tcStr, "#024", "UFEnv", 2, 2, 1, ide.UFEnv, "Sigla da UF");
  CheckUF("#024", "UFEnv", ide.UFEnv, "Sigla da UF");
  Gerador.wCampo(tcStr, "#025", "modal", 2, 2, 1, TpModalToStr(ide.modal), "Tipo de Modal");
  Gerador.wCampo(tcStr, "#026", "tpServ", 1, 1, 1, TpServPagToStr(ide.tpServ), "Tipo do Serviço");
  // A lambda, because the same element has two places. Model 67 has it right after tpServ, before
  // the start and end of the service; the other models have it after those and after retira. Both
  // calls require From300(), and their model tests exclude each other, so it is written once at
  // most.
  const auto indIEToma = [&] {
    Gerador.wCampo(tcStr, "#035", "indIEToma", 1, 1, 1, indIEDestToStr(ide.indIEToma), "Indicador de I.E. do tomador");
  };
  if (modelo == 67 && From300()) indIEToma();
  if (modelo != 64) {
    // Start and end of the service are required for model 57 and optional for the remaining ones
    // in this block. That is also why the checks below are limited to 57: elsewhere the fields may
    // rightly be blank.
    const int occurrences = modelo == 57 ? 1 : 0;
    constexpr std::string_view kMun = "Código do Município onde o CT-e está sendo emitido";
    Gerador.wCampo(tcInt, "#027", "cMunIni", 7, 7, occurrences, ide.cMunIni, kMun);
    Gerador.wCampo(tcStr, "#028", "xMunIni", 2, 60, occurrences, ide.xMunIni, "Nome do Município");
    Gerador.wCampo(tcStr, "#029", "UFIni", 2, 2, occurrences, ide.UFIni, "Sigla da UF");
    Gerador.wCampo(tcInt, "#030", "cMunFim", 7, 7, occurrences, ide.cMunFim, kMun);
    Gerador.wCampo(tcStr, "#031", "xMunFim", 2, 60, occurrences, ide.xMunFim, "Nome do Município");
    Gerador.wCampo(tcStr, "#032", "UFFim", 2, 2, occurrences, ide.UFFim, "Sigla da UF");
    if (modelo == 57) {
      CheckMunicipio("#027", "cMunIni", ide.cMunIni, kMun);
      CheckUF("#029", "UFIni", ide.UFIni, "Sigla da UF");
      CheckMunicipio("#030", "cMunFim", ide.cMunFim, kMun);
      CheckUF("#032", "UFFim", ide.UFFim, "Sigla da UF");
    }
  }
  if (modelo == 57) {
    Gerador.wCampo(tcStr, "#033", "retira", 1, 1, 1, TpRetiraPagToStr(ide.retira), "Recebedor retira na Filial?");
    Gerador.wCampo(tcStr, "#034", "xDetRetira", 1, 160, 0, ide.xDetRetira, "Detalhes da Retirada");
  }
  if (modelo != 67 && From300()) indIEToma();
  // Model 64 adds the departure from the origin and the arrival at the destination. They come
  // after indIEToma and before the taker groups.
  if (modelo == 64) {
    WriteDateTime("#013", "dhSaidaOrig", 1, ide.dhSaidaOrig, true, ide.cUF, "Data de emissão");
    WriteDateTime("#013", "dhChegadaDest", 1, ide.dhChegadaDest, true, ide.cUF, "Data de emissão");
  }
  // Model 67 has no taker within ide and gets infPercurso in its place. For the others both taker
  // routines are called, and each decides from the data whether it writes anything.
  if (modelo != 67) {
    GerarToma03();
    GerarToma4();
  } else {
    GerarinfPercurso();
  }
  // The time and the reason of the contingency go with the teFSDA form of emission alone. They
  // close the ide group, so they must follow the takers.
  if (ide.tpEmis == teFSDA) {
    DateTimeField("#057", "dhCont", 1, ide.dhCont, "Data e Hora de entrada em contingencia");
    Gerador.wCampo(tcStr, "#058", "xJust", 15, 256, 1, ide.xJust, "Justificativa de entrada em contingencia");
  }
  Gerador.CloseGroup("ide");
}

// Writes the taker as a mere code that points to a party. A name in toma4 means that the taker is
// described in full there, so nothing is written here. The tag depends on version first and model
// second: ve200 gives toma03 for any model, after that 57 gives toma3 and the rest toma.
void TCTeW::GerarToma03() {
  if (!Blank(CTe.ide.toma4.xNome)) return;
  const std::string_view tag = VersaoDF == ve200 ? "toma03" : Modelo() == 57 ? "toma3" : "toma";
  Gerador.wGrupo(tag, "#035");
  Gerador.wCampo(tcStr, "#036", "toma", 1, 1, 1, TpTomadorToStr(CTe.ide.toma03.Toma), "Tomador do Serviço");
  Gerador.CloseGroup(tag);
}

void TCTeW::GerarToma4() {
  TToma4& toma = CTe.ide.toma4;
  // A country left at 0 means Brazil. This has to be settled before WriteParty, which compares the
  // country with kCountryBrazil and would treat a 0 as foreign. The value is stored in CTe itself,
  // and also when the group is then skipped by the next line.
  if (toma.enderToma.cPais == 0) toma.enderToma.cPais = kCountryBrazil;
  if (Blank(toma.IE) && Blank(toma.xNome)) return;
  static constexpr PartyLayout kToma4{"toma4", "#037", "#039",      "#040", "#041", "#042",
                                      "#043",  "#044", "enderToma", 45,     "#056", false};
  static constexpr PartyLayout kTomaTerceiro{"tomaTerceiro", "#037", "#039",      "#040", "#041", "#042",
                                             "#043",         "#044", "enderToma", 45,     "#056", false};
  // The two layouts differ only in their tag. The last value, the address of toma.toma, is what
  // makes WriteParty put the taker's code first in the group.
  WriteParty(Modelo() == 57 ? kToma4 : kTomaTerceiro,
             {toma.CNPJCPF, toma.IE, toma.xNome, &toma.xFant, toma.fone, toma.enderToma, toma.email, &toma.toma});
}

// The taker as a group outside ide. It is written like the one in GerarToma4, including the test
// on IE and name, but passes no code, so the group starts with the document number.
void TCTeW::GerarTomador() {
  TToma& toma = CTe.toma;
  if (toma.enderToma.cPais == 0) toma.enderToma.cPais = kCountryBrazil;
  if (Blank(toma.IE) && Blank(toma.xNome)) return;
  static constexpr PartyLayout kLayout{"toma", "#063", "#064",      "#065", "#067", "#068",
                                       "#069", "#070", "enderToma", 71,     "#082", false};
  WriteParty(kLayout, {toma.CNPJCPF, toma.IE, toma.xNome, &toma.xFant, toma.fone, toma.enderToma, toma.email});
}

void TCTeW::GerarRem() {
  TRem& rem = CTe.rem;
  if (rem.enderReme.cPais == 0) rem.enderReme.cPais = kCountryBrazil;
  // The parties are tested on document number and name, whereas the takers are tested on IE and
  // name. An IE alone therefore does not bring a party into the output.
  if (Blank(rem.CNPJCPF) && Blank(rem.xNome)) return;
  // The last value turns on the replacement of the name in homologation. It is true for the four
  // parties and false for the takers.
  static constexpr PartyLayout kLayout{"rem",  "#112", "#113",      "#114", "#115", "#116",
                                       "#117", "#118", "enderReme", 119,    "#130", true};
  WriteParty(kLayout, {rem.CNPJCPF, rem.IE, rem.xNome, &rem.xFant, rem.fone, rem.enderReme, rem.email});
}

void TCTeW::GerarExped() {
  TExped& exped = CTe.exped;
  if (exped.enderExped.cPais == 0) exped.enderExped.cPais = kCountryBrazil;
  if (Blank(exped.CNPJCPF) && Blank(exped.xNome)) return;
  static constexpr PartyLayout kLayout{"exped", "#142", "#143",       "#144", "#145", "#146",
                                       "",      "#147", "enderExped", 148,    "#159", true};
  // This party has no trade name: the null pointer keeps the element out, and the empty ID in the
  // layout is never used. The two must be kept in step.
  WriteParty(kLayout, {exped.CNPJCPF, exped.IE, exped.xNome, nullptr, exped.fone, exped.enderExped, exped.email});
}

void TCTeW::GerarReceb() {
  TReceb& receb = CTe.receb;
  if (receb.enderReceb.cPais == 0) receb.enderReceb.cPais = kCountryBrazil;
  if (Blank(receb.CNPJCPF) && Blank(receb.xNome)) return;
  static constexpr PartyLayout kLayout{"receb", "#160", "#161",       "#162", "#163", "#164",
                                       "",      "#165", "enderReceb", 166,    "#177", true};
  WriteParty(kLayout, {receb.CNPJCPF, receb.IE, receb.xNome, nullptr, receb.fone, receb.enderReceb, receb.email});
}

void TCTeW::GerarDest() {
  TDest& dest = CTe.dest;
  if (dest.enderDest.cPais == 0) dest.enderDest.cPais = kCountryBrazil;
  if (Blank(dest.CNPJCPF) && Blank(dest.xNome)) return;
  static constexpr PartyLayout kLayout{"dest", "#178",      "#179", "#180", "#181", "#182", "",
                                       "#183", "enderDest", 185,    "#196", true,   "#184"};
  // The null stands for the taker's code, which comes before ISUF in PartyFields. It cannot be
  // dropped, since the values are assigned by position.
  WriteParty(kLayout,
             {dest.CNPJCPF, dest.IE, dest.xNome, nullptr, dest.fone, dest.enderDest, dest.email, nullptr, &dest.ISUF});
}

// One routine for the takers and the four parties: they differ only in their IDs and in a few elements.
void TCTeW::WriteParty(const PartyLayout& layout, const PartyFields& party) {
  Gerador.wGrupo(layout.tag, layout.id);
  if (party.toma) {
    Gerador.wCampo(tcStr, "#038", "toma", 1, 1, 1, TpTomadorToStr(*party.toma), "Tomador do Serviço");
  }
  // A foreign party has no Brazilian registration. What is stored in CNPJCPF is then not written;
  // the CNPJ element gets a fixed row of fourteen zeros instead, and the CPF element does not
  // occur.
  if (party.address.cPais == kCountryBrazil) {
    Gerador.wCampoCNPJCPF(layout.cnpj, layout.cpf, party.CNPJCPF, true, true);
  } else {
    Gerador.wCampo(tcStr, layout.cnpj, "CNPJ", 0, 14, 1, "00000000000000", "CNPJ(MF)");
  }
  GeraIE(layout.ie, party.IE, party.address.UF);
  std::string_view name = party.xNome;
  // In homologation the name entered is replaced by the fixed notice, so that a test document
  // cannot pass for a real one. Only the name in the output changes; CTe keeps its own.
  if (layout.homologation_name && CTe.ide.tpAmb == taHomologacao) {
    name = VersaoDF == ve400 ? kHomologacao400 : kHomologacao300;
  }
  Gerador.wCampo(tcStr, layout.xNome, "xNome", 2, 60, 1, name, "Razão Social ou Nome");
  if (party.xFant) Gerador.wCampo(tcStr, layout.xFant, "xFant", 2, 60, 0, *party.xFant, "Nome de Fantasia");
  FoneField(layout.fone, party.fone);
  if (party.ISUF) {
    Gerador.wCampo(tcStr, layout.isuf, "ISUF", 8, 9, 0, *party.ISUF, "Inscrição na SUFRAMA");
    // Two conditions: the caller must have asked for the validation of registrations, and there
    // must be a number, since the element is optional and a blank one is no error.
    if (Opcoes.ValidarInscricoes && !Blank(*party.ISUF)) {
      Gerador.CheckContent(ValidarISUF(*party.ISUF), layout.isuf, "ISUF", "Inscrição na SUFRAMA");
    }
  }
  WriteAddress(layout.address_tag, layout.address_id, party.address);
  Gerador.wCampo(tcStr, layout.email, "email", 1, 60, 0, party.email, "Endereço de Email");
  Gerador.CloseGroup(layout.tag);
}

// ISENTO is the one text allowed in place of a number and must be recognised before OnlyNumber,
// which would leave nothing of it. Otherwise separators are removed, so 12.345-6 is written as
// 123456. The occurrence is 0 in that branch, as a party may have no registration. Both branches
// end in the check, which gets the text as entered along with the state.
void TCTeW::GeraIE(std::string_view id, std::string_view ie, std::string_view uf) {
  if (Trim(ie) == "ISENTO") {
    Gerador.wCampo(tcStr, id, "IE", 0, 14, 1, ie, "Inscrição Estadual");
  } else {
    Gerador.wCampo(tcStr, id, "IE", 0, 14, 0, OnlyNumber(ie), "Inscrição Estadual");
  }
  CheckIE(id, ie, uf);
}

// The IDs of the elements follow the group's.
void TCTeW::WriteAddress(std::string_view tag, int id, TEndereco& address) {
  // Code, name and state of the municipality are adjusted together for the address's country, so
  // the country must be set by now; the callers have replaced a 0. The three elements below take
  // their values from this result.
  const AddressMunicipality place = AjustarMunicipioUF(address.cPais, address.UF, address.xMun, address.cMun);
  Gerador.wGrupo(tag, IdText(id));
  // The offsets follow the order of the elements. GerarRem passes 119, so xLgr has 120, CEP 126
  // and xPais 129, right before the party's own email at #130. An element inserted here would
  // shift the later IDs for all parties at once.
  Gerador.wCampo(tcStr, IdText(id + 1), "xLgr", 2, 255, 1, address.xLgr, "Logradouro");
  Gerador.wCampo(tcStr, IdText(id + 2), "nro", 1, 60, 1, address.nro, "Número");
  Gerador.wCampo(tcStr, IdText(id + 3), "xCpl", 1, 60, 0, address.xCpl, "Complemento (Endereço)");
  Gerador.wCampo(tcStr, IdText(id + 4), "xBairro", 2, 60, 1, address.xBairro, "Bairro");
  Gerador.wCampo(tcInt, IdText(id + 5), "cMun", 7, 7, 1, place.cMun, "Código do Município");
  // The code checked is the one entered, not the adjusted one that was just written.
  CheckMunicipio(IdText(id + 5), "cMun", address.cMun, "Código do Município");
  Gerador.wCampo(tcStr, IdText(id + 6), "xMun", 2, 60, 1, place.xMun, "Nome do Município");
  Gerador.wCampo(tcInt, IdText(id + 7), "CEP", 8, 8, 0, address.CEP, "CEP");
  Gerador.wCampo(tcStr, IdText(id + 8), "UF", 2, 2, 1, place.UF, "Sigla da UF");
  CheckUF(IdText(id + 8), "UF", place.UF, "Sigla da UF");
  Gerador.wCampo(tcInt, IdText(id + 9), "cPais", 4, 4, 0, address.cPais, "Código do País");
  Gerador.wCampo(tcStr, IdText(id + 10), "xPais", 2, 60, 0, address.xPais, "Nome do País");
  Gerador.CloseGroup(tag);
}

// The issuer's address and the places of a GTV-e, which are always in Brazil; the IDs follow the group's.
void TCTeW::WriteBrazilianAddress(std::string_view tag, int id, const TEnderEmit& address) {
  const AddressMunicipality place = AjustarMunicipioUF(kCountryBrazil, address.UF, address.xMun, address.cMun);
  Gerador.wGrupo(tag, IdText(id));
  // The street is limited to 60 characters here, against 255 in WriteAddress. The other
  // differences are at the end: there is no country, and the phone is part of the address.
  Gerador.wCampo(tcStr, IdText(id + 1), "xLgr", 2, 60, 1, address.xLgr, "Logradouro");
  Gerador.wCampo(tcStr, IdText(id + 2), "nro", 1, 60, 1, address.nro, "Número");
  Gerador.wCampo(tcStr, IdText(id + 3), "xCpl", 1, 60, 0, address.xCpl, "Complemento (Endereço)");
  Gerador.wCampo(tcStr, IdText(id + 4), "xBairro", 2, 60, 1, address.xBairro, "Bairro");
  Gerador.wCampo(tcInt, IdText(id + 5), "cMun", 7, 7, 1, place.cMun, "Código do Município");
  CheckMunicipio(IdText(id + 5), "cMun", address.cMun, "Código do Município");
  Gerador.wCampo(tcStr, IdText(id + 6), "xMun", 2, 60, 1, place.xMun, "Nome do Município");
  Gerador.wCampo(tcInt, IdText(id + 7), "CEP", 8, 8, 0, address.CEP, "CEP");
  Gerador.wCampo(tcStr, IdText(id + 8), "UF", 2, 2, 1, place.UF, "Sigla da UF");
  CheckUF(IdText(id + 8), "UF", place.UF, "Sigla da UF");
  // For the issuer the group starts at 102, so the UF has 110 and the phone 111, the last number
  // before the rem group at #112.
  FoneField(IdText(id + 9), address.fone);
  Gerador.CloseGroup(tag);
}

// The accepted length depends on the version: 6 to 14 digits for ve400, 7 to 12 otherwise. It is
// measured after the punctuation is gone, so (00) 1234-5678 counts as ten digits.
void TCTeW::FoneField(std::string_view id, std::string_view fone) {
  const bool v400 = VersaoDF == ve400;
  Gerador.wCampo(tcStr, id, "fone", v400 ? 6 : 7, v400 ? 14 : 12, 0, OnlyNumber(fone), "Telefone");
}

void TCTeW::GerarEmit() {
  const TEmit& emit = CTe.emit;
  Gerador.wGrupo("emit", "#097");
  Gerador.wCampoCNPJ("#098", emit.CNPJ, kCountryBrazil, true);
  Gerador.wCampo(tcStr, "#099", "IE", 2, 14, 1, OnlyNumber(emit.IE), "Inscrição Estadual");
  CheckIE("#099", emit.IE, emit.enderEmit.UF);
  // The registration as tax substitute exists only for model 57 under From300(); elsewhere a
  // filled IEST is not written.
  if (From300() && Modelo() == 57) {
    Gerador.wCampo(tcStr, "#100", "IEST", 2, 14, 0, OnlyNumber(emit.IEST),
                   "Inscrição Estadual do Substituto tributário");
  }
  Gerador.wCampo(tcStr, "#101", "xNome", 2, 60, 1, emit.xNome, "Razão Social ou Nome");
  Gerador.wCampo(tcStr, "#102", "xFant", 2, 60, 0, emit.xFant, "Nome de Fantasia");

  WriteBrazilianAddress("enderEmit", 102, emit.enderEmit);

  // The GTV-e layout has no tax regime: a CRT there would fail the schema whatever its value.
  if (Modelo() != 64) {
    // The tax regime is required for ve400 and optional in the other versions.
    Gerador.wCampo(tcStr, "#", "CRT", 1, 1, VersaoDF == ve400 ? 1 : 0, CRTCTeToStr(emit.CRT),
                   "Código do Regime Tributário");
  }
  Gerador.CloseGroup("emit");
}

// Whether compl has any content is worked out before the group is opened, because an opened group
// cannot be taken back. The tests must match what is written below for each model, so a new
// element needs a change in both places. The trailing underscore in compl_ is needed because compl
// is a reserved word in C++, another spelling of the operator ~.
void TCTeW::GerarCompl() {
  const TCompl& compl_ = CTe.compl_;
  const int modelo = Modelo();
  const TFluxo& fluxo = compl_.fluxo;
  const bool texts = !Blank(compl_.xCaracAd) || !Blank(compl_.xCaracSer) || !Blank(compl_.xEmi) ||
                     !Blank(compl_.xObs) || !compl_.ObsCont.Empty() || !compl_.ObsFisco.Empty();
  const bool fluxo_set = !Blank(fluxo.xOrig) || !fluxo.pass.Empty() || !Blank(fluxo.xDest) || !Blank(fluxo.xRota);
  // Both kinds must be set, the same rule as at the start of GerarEntrega. If only one were
  // required here, a compl could be opened for a delivery plan that is then not written.
  const bool delivery = compl_.Entrega.TipoData != tdNaoInformado && compl_.Entrega.TipoHora != thNaoInformado;
  const bool calc = !Blank(compl_.origCalc) || !Blank(compl_.destCalc);
  bool written = texts;
  // Route, delivery and calculation places count for model 57, the route alone for 67, and for the
  // rest only the texts. A model 67 document with nothing but origCalc filled therefore gets no
  // compl.
  if (modelo == 57) written = written || fluxo_set || delivery || calc;
  if (modelo == 67) written = written || fluxo_set;
  if (!written) return;

  Gerador.wGrupo("compl", "#059");
  Gerador.wCampo(tcStr, "#060", "xCaracAd", 1, 15, 0, compl_.xCaracAd, "Caracteristica adicional do transporte");
  Gerador.wCampo(tcStr, "#061", "xCaracSer", 1, 30, 0, compl_.xCaracSer, "Caracteristica adicional do serviço");
  Gerador.wCampo(tcStr, "#062", "xEmi", 1, 20, 0, compl_.xEmi, "Funcionário emissor do CTe");
  if (modelo != 64) GerarFluxo();
  if (modelo == 57) {
    GerarEntrega();
    Gerador.wCampo(tcStr, "#088", "origCalc", 2, 40, 0, compl_.origCalc,
                   "Município origem para efeito de cálculo do frete");
    Gerador.wCampo(tcStr, "#089", "destCalc", 2, 40, 0, compl_.destCalc,
                   "Município destino para efeito de cálculo do frete");
  }
  Gerador.wCampo(tcStr, "#090", "xObs", 1, 2000, 0, compl_.xObs, "Observações Gerais");
  GerarObs(compl_.ObsCont, false);
  GerarObs(compl_.ObsFisco, true);
  Gerador.CloseGroup("compl");
}

void TCTeW::GerarFluxo() {
  const TFluxo& fluxo = CTe.compl_.fluxo;
  // Tested again although GerarCompl has looked already: compl may have been opened for a remark
  // alone, and an empty fluxo must not follow then.
  if (Blank(fluxo.xOrig) && Blank(fluxo.xDest) && Blank(fluxo.xRota) && fluxo.pass.Empty()) return;
  Gerador.wGrupo("fluxo", "#063");
  Gerador.wCampo(tcStr, "#064", "xOrig", 1, 60, 0, fluxo.xOrig, "Sigla ou código interno de Origem");
  Gerador.wLista({"pass", "#065", 990, "Passagens"}, fluxo.pass, [&](const TPassCollectionItem& item) {
    Gerador.wCampo(tcStr, "#066", "xPass", 1, 15, 1, item.xPass, "Sigla ou código interno da Passagem");
  });
  Gerador.wCampo(tcStr, "#067", "xDest", 1, 60, 0, fluxo.xDest, "Sigla ou código interno do Destino");
  Gerador.wCampo(tcStr, "#068", "xRota", 1, 10, 0, fluxo.xRota, "Código da Rota de Entrega");
  Gerador.CloseGroup("fluxo");
}

namespace {

// One date or time group of the delivery plan: its code and up to two moments.
struct PlanGroup {
  std::string_view tag, id;
  std::string_view code_tag, code_id, code_description;
  // The type selects how the moments are written: tcDat passes the date on as it is, tcStr turns
  // it into a text first. The size serves as both minimum and maximum.
  TkfnTipoCampo type;
  int size;
  // Filled from the front; an empty tag ends the list. A group without moments is given {} and one
  // with a single moment leaves the second entry empty.
  struct Moment {
    std::string_view tag, id, description;
  } moments[2];
};

constexpr std::string_view kPer = "Tipo de data/período programado para entrega";
constexpr std::string_view kHor = "Tipo de hora para entrega";
constexpr PlanGroup kSemData{"semData", "#070", "tpPer", "#071", kPer, tcDat, 10, {}};
constexpr PlanGroup kComData{"comData", "#072", "tpPer", "#073",
                             kPer,      tcDat,  10,      {{"dProg", "#074", "Data programada"}}};
constexpr PlanGroup kNoPeriodo{
    "noPeriodo", "#075", "tpPer", "#076",
    kPer,        tcDat,  10,      {{"dIni", "#077", "Data inicial"}, {"dFim", "#078", "Data final"}}};
// The layout's times are texts of eight characters, hh:mm:ss, so that midnight is a time and not an empty value.
constexpr PlanGroup kSemHora{"semHora", "#079", "tpHor", "#080", kHor, tcStr, 8, {}};
constexpr PlanGroup kComHora{"comHora", "#081", "tpHor", "#082",
                             kHor,      tcStr,  8,       {{"hProg", "#083", "Hora programada"}}};
constexpr PlanGroup kNoInter{
    "noInter", "#084", "tpHor", "#085",
    kHor,      tcStr,  8,       {{"hIni", "#086", "Hora inicial"}, {"hFim", "#087", "Hora final"}}};

// The dates are matched to the group's moments by position, so first goes with moments[0]. Callers
// pass {} for a moment the group does not have, and the loop stops at the empty tag before it
// would be used.
void WritePlanGroup(TGerador& gerador, const PlanGroup& group, const std::string& code, DateTime first,
                    DateTime second) {
  gerador.wGrupo(group.tag, group.id);
  gerador.wCampo(tcStr, group.code_id, group.code_tag, 1, 1, 1, code, group.code_description);
  const DateTime moments[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    const PlanGroup::Moment& moment = group.moments[i];
    if (moment.tag.empty()) break;
    if (group.type == tcStr) {
      // In the mask nn stands for the minutes, as mm is the month. Five past seven gives 07:05:00
      // and midnight 00:00:00, both eight characters long as the size demands.
      const std::string time = FormatDateTimeMask(moments[i], "hh:nn:ss", '/', ':');
      gerador.wCampo(tcStr, moment.id, moment.tag, group.size, group.size, 1, time, moment.description);
    } else {
      gerador.wCampo(group.type, moment.id, moment.tag, group.size, group.size, 1, moments[i], moment.description);
    }
  }
  gerador.CloseGroup(group.tag);
}

}  // namespace

// The code written is each group's own tpPer or tpHor; TipoData and TipoHora only choose the group.
void TCTeW::GerarEntrega() {
  const TEntrega& e = CTe.compl_.Entrega;
  // A plan needs a date part and a time part. If either is not informed, neither is written and
  // Entrega is not opened.
  if (e.TipoData == tdNaoInformado || e.TipoHora == thNaoInformado) return;
  Gerador.wGrupo("Entrega", "#069");
  if (e.TipoData == tdSemData) {
    WritePlanGroup(Gerador, kSemData, TpDataPeriodoToStr(e.semData.tpPer), {}, {});
  } else if (e.TipoData == tdNoPeriodo) {
    WritePlanGroup(Gerador, kNoPeriodo, TpDataPeriodoToStr(e.noPeriodo.tpPer), e.noPeriodo.dIni, e.noPeriodo.dFim);
  } else {
    WritePlanGroup(Gerador, kComData, TpDataPeriodoToStr(e.comData.tpPer), e.comData.dProg, {});
  }
  // The time group comes second in Entrega, whichever date group was written before it.
  if (e.TipoHora == thSemHorario) {
    WritePlanGroup(Gerador, kSemHora, TpHorarioIntervaloToStr(e.semHora.tpHor), {}, {});
  } else if (e.TipoHora == thNoIntervalo) {
    WritePlanGroup(Gerador, kNoInter, TpHorarioIntervaloToStr(e.noInter.tpHor), e.noInter.hIni, e.noInter.hFim);
  } else {
    WritePlanGroup(Gerador, kComHora, TpHorarioIntervaloToStr(e.comHora.tpHor), e.comHora.hProg, {});
  }
  Gerador.CloseGroup("Entrega");
}

// The item's xCampo is an attribute of its group, so the items are written here rather than by wLista.
void TCTeW::GerarObs(const TObsContCollection& list, bool fisco) {
  // Remarks of the taxpayer and of the tax authority have the same item type, so one routine
  // serves both. The flag changes the tag, the IDs, the description and the size of the text: 160
  // characters for ObsCont and 60 for ObsFisco.
  const std::string_view tag = fisco ? "ObsFisco" : "ObsCont";
  const std::string_view description =
      fisco ? "Observações de interesse do fisco" : "Observações de interesse do contribuite";
  for (const TObsContCollectionItem& item : list) {
    // The tag with its attribute is used only for opening; the group is closed with the plain tag.
    Gerador.wGrupo(XmlTag(tag, {{"xCampo", item.xCampo}}), fisco ? "#095" : "#092");
    Gerador.wCampo(tcStr, fisco ? "#096" : "#093", "xTexto", 1, fisco ? 60 : 160, 1, item.xTexto, description);
    Gerador.CloseGroup(tag);
  }
  // As wLista is not used, the limit of 10 has to be checked separately. This happens once, after
  // the loop, so with eleven items all eleven are written before the count is checked. An empty
  // list writes nothing and is checked with 0.
  Gerador.CheckLimit({tag, fisco ? "#095" : "#092", 10, description, fisco ? "#094" : "#091"},
                     static_cast<std::size_t>(list.Count()));
}

}  // namespace tarvo::cte
