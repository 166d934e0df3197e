// Sequences of calls to the exported functions, as a host would make them: the input is read as a list of calls,
// each a function of the table below and its arguments, and every call must come back with a result text. A host
// sees a crash, a leak, an escaping exception or the message of a fault the guard caught (a standard-library failure
// inside the library) as the library's fault, whatever the arguments.
//
// Nothing leaves the process: the service tables beside the executable point every address at a closed port of
// this machine (checked before the first input), the certificate store is an empty private folder, and PDF files
// go to a private folder whatever path the input names. The previews and prints are left out: they hand the PDF
// to other programs.
//
// Encoding: one byte picks the function (modulo the table's size); then each argument in order. A text is a length
// byte and that many bytes, or, for a length from 0xF0 up, one of sixteen texts of the table kTexts (valid keys,
// CNPJ, dates); 0xEF is the null address. A number is one byte below 0x80 taken as it is (times 10,000 for an
// amount), else the number's own bytes follow: four for an int32_t, eight for an amount or a double. A flag is a
// byte. At most 64 calls an input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "cte/services/calls/situation_query.h"
#include "cte/services/web_services.h"
#include "export/cte_state.h"
#include "export/mdfe_state.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "framework/resources.h"
#include "fuzz_input.h"
#include "mdfe/services/web_services.h"
#include "platform/code_page.h"
#include "tarvo_dfe.h"

namespace {

const char* const kTexts[16] = {
    "",
    "SP",
    "52601815000120",
    "35261252601815000120570010000043211102938474",
    "35261252601815000120580010000001231123456788",
    "28/12/2026",
    "2026-12-28T10:00:00-03:00",
    "1",
    "0",
    "123,45",
    "3550308",
    "S\xe3o Paulo",
    "ABC1D23",
    "12345678909",
    "Justificativa de um teste de leitura",
    "4.00",
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  T Raw() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_ - std::min(at_, size_));
    std::memcpy(&value, data_ + at_, n);
    at_ += n;
    return value;
  }
  const char* Text() {
    const std::uint8_t length = Byte();
    if (length == 0xEF) return nullptr;
    if (length >= 0xF0) return kTexts[length - 0xF0];
    const std::size_t n = std::min<std::size_t>(length, size_ - std::min(at_, size_));
    texts_.emplace_back(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return texts_.back().c_str();
  }
  // Each argument type as the table's functions take it.
  template <typename T>
  T Get();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::deque<std::string> texts_;  // a deque keeps each text where it is while more are added
};

template <>
const char* Input::Get<const char*>() {
  return Text();
}
template <>
std::int32_t Input::Get<std::int32_t>() {
  const std::uint8_t b = Byte();
  return b < 0x80 ? b : Raw<std::int32_t>();
}
template <>
std::int64_t Input::Get<std::int64_t>() {
  const std::uint8_t b = Byte();
  return b < 0x80 ? std::int64_t{b} * 10000 : Raw<std::int64_t>();
}
template <>
double Input::Get<double>() {
  const std::uint8_t b = Byte();
  return b < 0x80 ? static_cast<double>(b) : Raw<double>();
}
template <>
unsigned char Input::Get<unsigned char>() {
  return Byte();
}

using Call = bool (*)(Input&);

// A result text is read to its end, so that a freed or unterminated one shows. The 16-bit one may be null, which
// is the empty text; the one in the host's code page never is.
// With EXPORT_CALLS_TRACE set, each result goes to standard error, to see how far a seed gets.
const bool kTrace = std::getenv("EXPORT_CALLS_TRACE") != nullptr;

// A fault of the library that the guard caught shows as its fixed message: that is a finding too.
bool Readable(const char16_t* text) {
  const std::size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
  if (kTrace) {
    for (std::size_t i = 0; i < std::min<std::size_t>(length, 160); ++i)
      std::fputc(text[i] < 128 ? text[i] : '?', stderr);
    std::fputc('\n', stderr);
  }
  static const std::u16string fault = tarvo::platform::Utf8ToUtf16(tarvo::kErroInterno);
  return !text || std::u16string_view(text, length).find(fault) == std::u16string_view::npos;
}
bool Readable(const char* text) {
  if (text && kTrace) std::fprintf(stderr, "%.160s\n", text);
  static const std::string fault = tarvo::platform::Utf8ToHost(tarvo::kErroInterno);
  return text != nullptr && std::string_view(text).find(fault) == std::string_view::npos;
}

// Reads the function's arguments in order and calls it; false when its result text is not one.
template <auto function>
struct Invoker;
template <typename Result, typename... Args, Result (*function)(Args...)>
struct Invoker<function> {
  static bool Run(Input& in) {
    // Braces evaluate the arguments from left to right.
    std::tuple<Args...> args{in.Get<Args>()...};
    return Readable(std::apply(function, args));
  }
};

const char* PdfFolder();

#define Entry(...) &Invoker<__VA_ARGS__>::Run
const Call kCalls[] = {
    Entry(CTe_Init),
    Entry(CTe_NovoCTe),
    Entry(CTe_Limpar),
    Entry(CTe_Ide),
    Entry(CTe_Toma03),
    Entry(CTe_Toma04),
    Entry(CTe_Compl),
    Entry(CTe_ObsCont),
    Entry(CTe_ObsFisco),
    Entry(CTe_Emit),
    Entry(CTe_Remet),
    Entry(CTe_Dest),
    Entry(CTe_DestLocEnt),
    Entry(CTe_Exped),
    Entry(CTe_Receb),
    Entry(CTe_vPrest),
    Entry(CTe_vPrestComp),
    Entry(CTe_Imp),
    Entry(CTe_ImpICMSUFFim),
    Entry(CTe_infCarga),
    Entry(CTe_infCargaInfQ),
    Entry(CTe_infSeg),
    Entry(CTe_InfNF),
    Entry(CTe_InfNFe),
    Entry(CTe_InfOutros),
    Entry(CTe_infUnidCarga),
    Entry(CTe_infUnidCargaLacre),
    Entry(CTe_infUnidTransp),
    Entry(CTe_infUnidTranspLacre),
    Entry(CTe_infUnidTranspUnidadeCarga),
    Entry(CTe_infUnidTranspUnidadeCargaLacre),
    Entry(CTe_InfOutrosInfUnidTransp),
    Entry(CTe_InfOutrosInfUnidTranspLacre),
    Entry(CTe_InfOutrosInfUnidTranspInfUnidCarga),
    Entry(CTe_InfOutrosInfUnidTranspInfUnidCargaLacre),
    Entry(CTe_DocAntEmi),
    Entry(CTe_DocAntIdDocAntPap),
    Entry(CTe_DocAntIdDocAntElet),
    Entry(CTe_InfCTeComp),
    Entry(CTe_infCTeSub),
    Entry(CTe_infCTeAnu),
    Entry(CTe_Rodo),
    Entry(CTe_ValePedagio),
    Entry(CTe_Motorista),
    Entry(CTe_Veiculo),
    Entry(CTe_infServico),
    Entry(CTe_rodoOS),
    Entry(CTe_veicOS),
    Entry(CTe_infFretamento),
    Entry(CTe_Enviar),
    Entry(CTe_GetXML),
    Entry(CTe_Consultar),
    Entry(CTe_Cancelar),
    Entry(CTe_CrtCorrecao),
    Entry(CTe_CrtCorrecaoItem),
    Entry(CTe_CrtCorrecaoEnviar),
    Entry(CTe_InutilizarNumeracao),
    Entry(+[](const char* xml, const char*, tarvo_bool cancelada) {
      return CTe_ImprimirPdf(xml, PdfFolder(), cancelada);
    }),
    Entry(MDFe_Init),
    Entry(MDFe_LimparMDFe),
    Entry(MDFe_Ide),
    Entry(MDFe_Emit),
    Entry(MDFe_infMunCarrega),
    Entry(MDFe_infPercurso),
    Entry(MDFe_rodo),
    Entry(MDFe_infContratante),
    Entry(MDFe_CIOT),
    Entry(MDFe_veicTracao),
    Entry(MDFe_veicTracaoProp),
    Entry(MDFe_condutor),
    Entry(MDFe_veicReboque),
    Entry(MDFe_reboqueProp),
    Entry(MDFe_ValePed),
    Entry(MDFe_Disp),
    Entry(MDFe_InfPag),
    Entry(MDFe_Comp),
    Entry(MDFe_InfPrazo),
    Entry(MDFe_InfBanc),
    Entry(MDFe_infMunDescarga),
    Entry(MDFe_infCTe),
    Entry(MDFe_infCT),
    Entry(MDFe_infNFe),
    Entry(MDFe_infNF),
    Entry(MDFe_infSeg),
    Entry(MDFe_ProdPred),
    Entry(MDFe_tot),
    Entry(MDFe_infAdic),
    Entry(MDFe_Gerar),
    Entry(MDFe_RetornarXML),
    Entry(MDFe_Enviar),
    Entry(MDFe_DadosRetorno),
    Entry(MDFe_Consulta),
    Entry(MDFe_Cancelar),
    Entry(MDFe_Encerramento),
    Entry(MDFe_NaoEncerrados),
    Entry(+[](const char*, const char* xml) { return MDFe_ImprimirPdf(PdfFolder(), xml); }),
};
#undef Entry

std::filesystem::path& Private() {
  static std::filesystem::path folder;
  return folder;
}

const char* PdfFolder() {
  static const std::string folder = (Private() / "pdf").string() + "/";
  return folder.c_str();
}

// Every address of a built-in table, pointed at a closed port of this machine.
void WriteServiceTables() {
  for (const char* name : {"ZarqCTeServicos", "ZarqMDFeServicos"}) {
    const std::string table(tarvo::EmbeddedResource(name));
    if (table.empty()) std::abort();
    const std::string closed = std::regex_replace(table, std::regex("https?://[^/\\s]+"), "https://127.0.0.1:9");
    std::ofstream(tarvo::ApplicationPath() + name + ".ini", std::ios::binary) << closed;
  }
}

// The schemas and templates that the exports look for beside the executable: the tests' stand-in schemas.
void LinkFolder(const std::string& name, const std::string& target) {
  const std::filesystem::path link = tarvo::ApplicationPath() + name;
  std::error_code ignored;
  if (!std::filesystem::exists(link)) std::filesystem::create_directory_symlink(target, link, ignored);
}

void Prepare() {
  Private() = std::filesystem::temp_directory_path() / ("export_calls_fuzz." + std::to_string(getpid()));
  std::filesystem::create_directories(Private() / "certificates");
  std::filesystem::create_directories(Private() / "pdf");
  setenv("TARVO_DFE_CERT_STORE", (Private() / "certificates").c_str(), 1);
  unsetenv("TARVO_DFE_CERT_PASSWORD");
  for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    unsetenv(proxy);
  }
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  WriteServiceTables();
  LinkFolder("Schemas", TARVO_SOURCE_DIR "/tests/support/schemas");
  LinkFolder("Report", TARVO_SOURCE_DIR "/resources/Report");

  // The check that the tables took: a query reaches the closed port and nothing else.
  CTe_Init("", "SP", "", "", 2);
  CTe_Consultar(kTexts[3]);
  const std::string& url = tarvo::exports::RequireCTe().WebServices().Consulta().URL;
  if (url.rfind("https://127.0.0.1:9/", 0) != 0) {
    std::fprintf(stderr, "export_calls: the query went to \"%s\", not to the closed port\n", url.c_str());
    std::abort();
  }
  MDFe_Init("", "SP", "", 2);
  const std::u16string answer = MDFe_Consulta(kTexts[4]);
  const std::string& mdfe_url = tarvo::exports::RequireMDFe().WebServices().Consulta.URL;
  if (mdfe_url.rfind("https://127.0.0.1:9/", 0) != 0) {
    std::fprintf(stderr, "export_calls: the manifest query went to \"%s\"\n", mdfe_url.c_str());
    for (char16_t c : answer) std::fputc(c < 128 ? static_cast<char>(c) : '?', stderr);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Prepare();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Private(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  for (int calls = 0; calls < 64 && !in.Empty(); ++calls) {
    const Call call = kCalls[in.Byte() % std::size(kCalls)];
    if (!call(in)) std::abort();
  }
  return 0;
}
