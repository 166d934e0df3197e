// The field table of the twenty datasets, in the order the printer creates them.
#include "printing/damdfe/datasets.h"

#include <algorithm>

#include "foundation/core/errors.h"

namespace tarvo::printing::damdfe {
namespace {

// One-letter aliases keep each row of the table on a short line. A row gives name, kind and, where
// it matters, a size: {"serie", T, 3} is a text field of size 3, while {"tpAmb", I} leaves the
// size to FieldDef's own default.
constexpr FieldKind T = FieldKind::kText, M = FieldKind::kMemo, I = FieldKind::kInteger, C = FieldKind::kCurrency,
                    D = FieldKind::kDateTime, B = FieldKind::kBlob, G = FieldKind::kGraphic;

// One row of the table. The name is a view, which works because the rows below are built from
// string literals that live as long as the program.
struct DatasetDef {
  std::string_view name;
  std::vector<FieldDef> fields;
};

// Builds the table on the first call and hands out the same object afterwards, so the references
// taken by the constructor stay good. The rows are not in registration order: ModalAereo is third
// here but fifth in kRegistration. Position in this table therefore carries no meaning and entries
// are looked up by name. The names and sizes are what the templates and loaders rely on, so
// renaming a field here means changing its SetText or SetInteger calls as well.
const std::vector<DatasetDef>& Definitions() {
  static const std::vector<DatasetDef> kDefs{
      {"Identificacao",
       {{"Id", T, 44},   {"Chave", T, 60}, {"Protocolo", T, 120}, {"tpAmb", I},  {"tpEmit", I}, {"Modelo", T, 5},
        {"serie", T, 3}, {"nMDF", T, 15},  {"modal", I},          {"dhEmi", D},  {"tpEmis", I}, {"UFIni", T, 2},
        {"UFFim", T, 2}, {"OBS", M},       {"qCTe", I},           {"qCT", I},    {"qNFe", I},   {"qNF", I},
        {"qMDFe", I},    {"qCarga", C},    {"dhIniViagem", D},    {"Lacres", M}, {"vCarga", C}, {"qDescPeso", T, 20},
        {"URL", T, 1000}}},
      {"Emitente",
       {{"CNPJ", T, 18},
        {"IE", T, 14},
        {"xNome", T, 60},
        {"xFant", T, 60},
        {"xLgr", T, 60},
        {"Nro", T, 60},
        {"xCpl", T, 60},
        {"xBairro", T, 60},
        {"CMun", T, 7},
        {"xMun", T, 60},
        {"UF", T, 2},
        {"CEP", T, 9},
        {"Fone", T, 15},
        {"email", T, 60},
        {"site", T, 60}}},
      {"ModalAereo",
       {{"nac", T, 4}, {"matr", T, 6}, {"nVoo", T, 9}, {"cAerEmb", T, 4}, {"cAerDes", T, 4}, {"dVoo", D}}},
      {"ModalAqua",
       {{"CNPJAgeNav", T, 18},  // layout 1.00
        {"irin", T, 10},
        {"tpEmb", T, 2},
        {"cEmbar", T, 10},
        {"xEmbar", T, 60},
        {"nViag", T, 10},
        {"cPrtEmb", T, 5},
        {"cPrtDest", T, 5}}},
      {"Documentos",
       {{"Tipo", T, 5},
        {"cMunDescarga", I},
        {"xMunDescarga", T, 60},
        {"Chave", T, 70},
        {"idUnidTransp", T, 70},
        {"idUnidCarga", T, 70}}},
      {"MunCarrega", {{"xMunCarrega", T, 60}}},
      // Every CIOT of the manifest is listed, one a line, hence the memos of the two CIOT fields.
      {"ModalRodo",
       {{"RNTRC", T, 8},
        {"CIOT", T, 12},
        {"CNPJForn", M},
        {"CNPJPg", M},
        {"nCompra", M},
        {"vValePed", M},
        {"placa", M},
        {"RNTRCProp", M},
        {"RENAVAM", M},
        {"CNPJCPFProp", M},
        {"xNome", M},
        {"CPF", M},
        {"infCIOT_CIOT", M},
        {"infCIOT_CNPJCPF", M},
        {"codAgPorto", T, 16}}},
      {"Parametros",
       {{"Versao", T, 5},
        {"Imagem", T, 256},
        {"Sistema", T, 150},
        {"Usuario", T, 60},
        {"QrCodeCarregado", G, 1000},
        {"LogoCarregado", B}}},
      {"Percurso", {{"UFPer", T, 2}}},
      {"ModalFerrov", {{"xPref", T, 10}, {"dhTrem", D}, {"xOri", T, 3}, {"xDest", T, 3}, {"qVag", I}}},
      {"ModalFerrovVagoes", {{"serie", T, 3}, {"nVag", I}, {"nSeq", I}, {"TU", C}}},
      {"TermCarrega", {{"cTermCarreg", T, 8}, {"xTermCarreg", T, 60}}},
      {"TermDescarrega", {{"cTermDescarreg", T, 8}, {"xTermDescarreg", T, 60}}},
      {"EmbarcaComboio", {{"cEmbComb", T, 10}}},
      {"Eventos",
       {{"DescricaoTipoEvento", T, 150},
        {"Modelo", T, 2},
        {"Serie", T, 3},
        {"Numero", T, 9},
        {"MesAno", T, 5},
        {"Barras", T, 44},
        {"ChaveAcesso", T, 60},
        {"cOrgao", I},
        {"tpAmb", T, 100},
        {"dhEvento", D},
        {"TipoEvento", T, 6},
        {"DescEvento", T, 100},
        {"nSeqEvento", I},
        {"versaoEvento", T, 10},
        {"cStat", I},
        {"xMotivo", T, 100},
        {"nProt", T, 20},
        {"dhRegEvento", D},
        {"xJust", B},
        {"xCondUso", B},
        {"xCorrecao", B},
        {"xNome", T, 60},
        {"CPF", T, 14},
        {"nProtEvento", T, 15},
        {"dtEnc", D},
        {"cUf", I},
        {"cMun", I}}},
      {"InfUnidCargaVazia", {{"idUnidCargaVazia", T, 20}, {"tpUnidCargaVazia", T, 20}}},
      {"InfUnidTranspVazia", {{"idUnidTranspVazia", T, 20}, {"tpUnidTranspVazia", T, 20}}},
      {"Seg",
       {{"infResp_respSeg", I},
        {"infResp_respSegStr", T, 20},
        {"infResp_CNPJCPF", T, 20},
        {"infSeg_xSeg", T, 30},
        {"infSeg_CNPJ", T, 20},
        {"nApol", T, 20},
        {"nAver", M}}},
      {"Contratantes", {{"CNPJCPF", T, 20}}},
      {"Peri",
       {{"Chave", T, 44},
        {"nONU", T, 4},
        {"xNomeAE", T, 150},
        {"xClaRisco", T, 40},
        {"grEmb", T, 6},
        {"qTotProd", T, 20},
        {"qVolTipo", T, 60}}},
  };
  return kDefs;
}

// The order in which the report registers them.
constexpr std::string_view kRegistration[] = {"Identificacao",      "Emitente",
                                              "MunCarrega",         "ModalRodo",
                                              "ModalAereo",         "ModalAqua",
                                              "ModalFerrov",        "ModalFerrovVagoes",
                                              "Documentos",         "Parametros",
                                              "Percurso",           "Eventos",
                                              "TermCarrega",        "TermDescarrega",
                                              "EmbarcaComboio",     "InfUnidCargaVazia",
                                              "InfUnidTranspVazia", "Seg",
                                              "Contratantes",       "Peri"};

}  // namespace

// Walks kRegistration rather than the table, so datasets_, and with it All(), follows the report's
// order. The two lists must name the same datasets: the search result is dereferenced directly, so
// a name added to kRegistration needs its row in Definitions() too, and a row missing from
// kRegistration never becomes a dataset.
DAMDFeDatasets::DAMDFeDatasets() {
  for (std::string_view name : kRegistration) {
    const auto& defs = Definitions();
    auto def = std::find_if(defs.begin(), defs.end(), [&](const DatasetDef& d) { return d.name == name; });
    // The vector grows only here, before anyone can hold a reference into it. The other methods
    // empty or fill datasets but never add or remove one, so what Find and Get return stays valid
    // for as long as this object keeps its vector.
    datasets_.emplace_back(def->name, def->fields);
  }
}

// The comparison is exact, case included. An unknown name is an ordinary answer here, because the
// printer asks with names taken from a template and decides for itself what a null means.
const Dataset* DAMDFeDatasets::Find(std::string_view name) const {
  for (const Dataset& dataset : datasets_) {
    if (dataset.Name() == name) return &dataset;
  }
  return nullptr;
}

// The writable counterpart of Find, used by the loaders. They pass fixed names, so a name that is
// not found is a programming slip and throws instead of returning null.
Dataset& DAMDFeDatasets::Get(std::string_view name) {
  for (Dataset& dataset : datasets_) {
    if (dataset.Name() == name) return dataset;
  }
  throw Exception("Dataset " + std::string(name) + " inexistente");
}

// Eventos is spared because of the order in an event print: PrepareEvento fills Eventos first and
// then loads the first manifest, which comes through here by way of CarregaDados. Clearing it too
// would leave the event report without its events. CarregaDadosEventos empties Eventos itself
// before refilling it.
void DAMDFeDatasets::LimpaDados() {
  for (Dataset& dataset : datasets_) {
    if (dataset.Name() != "Eventos") dataset.Clear();
  }
}

}  // namespace tarvo::printing::damdfe
