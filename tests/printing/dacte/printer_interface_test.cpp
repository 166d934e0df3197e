/*
 * Checks that a printer and its CT-e component stay linked both ways, that the plain printer's
 * operations raise their own names, and that the PDF folder follows the first document's model.
 * CTeComponent plays the component's part. Setting the link on one side makes that side call the
 * other's setter, which calls back, and the round ends when a setter finds the value it already
 * holds. The later tests need no rendering: they read only exceptions and path text.
 */
#include "cte/services/printer_interface.h"

#include <gtest/gtest.h>

#include <memory>

#include "cte/document/model.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "framework/component/dfe_component.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// A stand-in for the CT-e component: the mirror side of the link, a container and the file settings.
class CTeComponent : public TZarqDFe, public TZarqCTeDACTEHost {
 public:
  // The member is emptied before the printer is told, so if the printer calls SetDACTE(nullptr)
  // back on this half-destroyed object, the old and new values are both null and it returns at
  // once.
  ~CTeComponent() override {
    if (TZarqCTeDACTEClass* printer = DACTE()) {
      dacte_ = {};
      printer->SetZarqCTE(nullptr);
    }
  }
  std::string GetNomeModeloDFe() const override { return "CTe"; }
  TZarqCTe* ZarqCTe() override { return nullptr; }  // the real component's type is not needed here
  TZarqCTeDACTEClass* DACTE() const override { return dacte_.get(); }
  void SetDACTE(TZarqCTeDACTEClass* value) override {
    TZarqCTeDACTEClass* old = DACTE();
    // This check stops the two setters from calling each other for ever. It stands before the
    // counter, so `sets` counts real changes and not the calls that come back.
    if (value == old) return;
    ++sets;
    // Stored before either printer is called: a call back from the new one then finds itself
    // already in place and goes no further.
    dacte_ = Link<TZarqCTeDACTEClass>(value);
    if (old && old->ZarqCTE()) old->SetZarqCTE(nullptr);
    if (value) value->SetZarqCTE(this);
  }
  const cte::TCTe* PrimeiroConhecimento() const override { return conhecimentos.empty() ? nullptr : &conhecimentos[0]; }
  TArquivosConf& ArquivosCTe() override { return Configuracoes.Arquivos; }
  bool EmissaoPathCTe() const override { return emissao_path; }
  std::string NomeModeloDFe() const override { return GetNomeModeloDFe(); }

  std::vector<cte::TCTe> conhecimentos;
  bool emissao_path = true;
  int sets = 0;

 private:
  Link<TZarqCTeDACTEClass> dacte_;
};

// A component without the TZarqCTeDACTEHost side, which is what the printer's setter has to
// refuse.
class OtherComponent : public TZarqComponent {};

TEST(CTePrinterLink, EitherSideLinksBoth) {
  TZarqCTeDACTEClass printer;
  CTeComponent a, b;
  printer.SetZarqCTE(&a);
  EXPECT_EQ(printer.ZarqCTEHost(), &a);
  EXPECT_EQ(a.DACTE(), &printer);
  printer.SetZarqCTE(&a);  // the same again changes nothing
  EXPECT_EQ(a.sets, 1);

  b.SetDACTE(&printer);  // from the other side: A loses the printer
  EXPECT_EQ(printer.ZarqCTEHost(), &b);
  EXPECT_EQ(b.DACTE(), &printer);
  EXPECT_EQ(a.DACTE(), nullptr);

  printer.SetZarqCTE(nullptr);
  EXPECT_EQ(printer.ZarqCTEHost(), nullptr);
  EXPECT_EQ(b.DACTE(), nullptr);
}

TEST(CTePrinterLink, AnotherKindOfComponentIsRefusedAndTheLinkStays) {
  TZarqCTeDACTEClass printer;
  CTeComponent a;
  OtherComponent other;
  printer.SetZarqCTE(&a);
  try {
    printer.SetZarqCTE(&other);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "DACTE deve ser do tipo TZarqCTE");
  }
  EXPECT_EQ(printer.ZarqCTEHost(), &a);
  EXPECT_EQ(a.DACTE(), &printer);
}

TEST(CTePrinterLink, FreeingEitherSideUnlinksTheOther) {
  TZarqCTeDACTEClass printer;
  {
    CTeComponent a;
    printer.SetZarqCTE(&a);
  }
  EXPECT_EQ(printer.ZarqCTEHost(), nullptr);

  CTeComponent b;
  {
    TZarqCTeDACTEClass short_lived;
    b.SetDACTE(&short_lived);
  }
  EXPECT_EQ(b.DACTE(), nullptr);
}

TEST(CTePrinterOperations, EachRaisesItsName) {
  TZarqCTeDACTEClass printer;
  std::string stream;
  // The text is compared exactly and is not always the method's spelling: ImprimirDACTe raises
  // "ImprimirDACTE", and both PDF overloads raise the same name.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { printer.ImprimirDACTe(); }, "ImprimirDACTE"},
      {[&] { printer.ImprimirDACTePDF(); }, "ImprimirDACTEPDF"},
      {[&] { printer.ImprimirDACTePDF(stream); }, "ImprimirDACTEPDF"},
      {[&] { printer.ImprimirEVENTO(); }, "ImprimirEVENTO"},
      {[&] { printer.ImprimirEVENTOPDF(); }, "ImprimirEVENTOPDF"},
      {[&] { printer.ImprimirINUTILIZACAO(); }, "ImprimirINUTILIZACAO"},
      {[&] { printer.ImprimirINUTILIZACAOPDF(); }, "ImprimirINUTILIZACAOPDF"},
  };
  for (const auto& [call, name] : cases) {
    try {
      call();
      // Unlike FAIL, this does not leave the test, so the remaining operations are still tried.
      ADD_FAILURE() << name << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.what(), name);
    }
  }
}

std::string Slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TEST(CTePrinterFolders, ModelLiteralOfTheFirstDocument) {
  test::TempDir dir;
  CTeComponent component;
  TZarqCTeDACTEClass printer;
  printer.SetZarqCTE(&component);
  const std::string base = PathWithDelim(dir.Path());
  EXPECT_EQ(printer.GetSeparadorPathPDF(base), base);  // an empty container adds nothing

  component.ArquivosCTe().AdicionarLiteral = true;
  struct Case {
    int modelo;
    std::string folder;
    const char* why;
  };
  // With a base of "/tmp/x/", model 67 must give "/tmp/x/CTeOS/" and model 64 the base alone.
  // Model 0 falls back to the name from GetNomeModeloDFe, "CTe".
  for (const Case& c : {Case{67, "CTeOS/", "CT-e OS"}, Case{57, "CTe/", "CT-e"}, Case{0, "CTe/", "the component's"},
                        Case{64, "", "a GTV-e has no literal"}}) {
    // Both documents are made anew in each round, so nothing stays from the previous model.
    component.conhecimentos.assign(2, {});
    component.conhecimentos[0].ide.modelo = c.modelo;
    component.conhecimentos[1].ide.modelo = 57;  // only the first is looked at
    EXPECT_EQ(Slashes(PathWithDelim(printer.GetSeparadorPathPDF(base))), Slashes(base) + c.folder) << c.why;
  }
}

}  // namespace
}  // namespace tarvo
