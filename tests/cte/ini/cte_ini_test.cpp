// The names and rules of the CT-e INI form, pinned by short hand-written texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cte/ini/cte_ini.h"
#include "cte/services/errors.h"
#include "foundation/core/errors.h"
#include "foundation/values/date_text.h"
#include "support/tools.h"

namespace tarvo::cte {
namespace {

// The writer refuses a document whose key does not check, so the tests that write a form put this
// Id in first. RefusesAnInvalidKeyAndAListBeyondItsCounter uses the same digits with the last one
// changed from 4 to 0.
constexpr char kKey[] = "CTe35261252601815000120570010000043211102938474";

// Reading changes the settings it is given (the text's model replaces theirs), so most cases start
// from a new object instead of sharing one.
CTeIniSettings Settings(TModeloCTe modelo = moCTe) {
  CTeIniSettings s;
  s.modelo = modelo;
  return s;
}

// The settings come in by reference because IniToCTe writes the model it finds back into them, and
// tests look at that afterwards. The text may also be the path of a file. When the read throws,
// the document is lost with it, so the test of a failed read calls IniToCTe directly.
TCTe Read(std::string_view text, CTeIniSettings& s) {
  TCTe cte;
  IniToCTe(text, cte, s);
  return cte;
}

// One text gathers the naming rules: alternative key names, gaps in the numbering, missing and
// empty keys. The sections are out of order in places on purpose, as with autXML02 before
// autXML001, so moving them can weaken a check.
TEST(CTeIniReader, ReadsTheNamedSectionsAndKeys) {
  const char* text =
      "[infCTe]\r\nversao=3.00\r\n"
      "[ide]\r\ncCT=12345678\r\nmod=67\r\nserie=2\r\nnCT=4321\r\ndhEmi=29/12/2026 10:20:30\r\ntpAmb=2\r\n"
      "modal=01\r\ntpServ=6\r\nUFIni=SP\r\nxDetRetira=\r\n"
      "[toma3]\r\ntoma=3\r\n"
      "[toma4]\r\ntoma=4\r\nxNome=TOMADOR\r\nCNPJCPF=94821993000106\r\n"
      "[emit]\r\nCNPJ=52601815000120\r\nxNome=EMITENTE\r\nUF=PR\r\n"
      "[rem]\r\nxNome=REMETENTE\r\nEmail=rem@example\r\n"
      "[Comp001]\r\nxNome=FRETE\r\nvComp=1.234,56\r\n"
      "[Comp003]\r\nxNome=PEDAGIO\r\nvComp=1\r\n"
      "[infPercurso001]\r\nUFPer=\r\n"
      "[ObsCont001]\r\nxCampo=A\r\nCampo=B\r\nxTexto=C\r\nTexto=D\r\n"
      "[ObsCont002]\r\nxCampo=E\r\n"
      "[ICMS20]\r\nCST=20\r\nvBC=10\r\n"
      "[ICMS90]\r\nCST=90\r\nvBC=12,3\r\n"
      "[ICMSSN]\r\nindSN=0\r\n"
      "[autXML02]\r\nCNPJCPF=57491186220\r\n"
      "[autXML001]\r\nCNPJCPF=13186091000143\r\n"
      "[infDocRef001]\r\nchBPe=35261283746501000149630010000000111998877665\r\nnDoc=\r\n"
      "[infDocRef002]\r\nchBPe=35261283746501000149630010000000111998877665\r\n";
  CTeIniSettings s = Settings();
  const TCTe cte = Read(text, s);
  EXPECT_EQ(s.modelo, moCTeOS);  // the text's model becomes the component's
  EXPECT_EQ(s.versao, ve300);
  EXPECT_EQ(cte.ide.cCT, 12345678);
  EXPECT_EQ(cte.ide.serie, 2);
  EXPECT_EQ(cte.ide.dhEmi, DateTime::Encode(2026, 12, 29, 10, 20, 30));
  EXPECT_EQ(cte.ide.tpAmb, taHomologacao);
  // The issuer's UF=PR gives 41. The text also has UFIni=SP, whose code is 35, so a mix-up of the
  // two states would show here.
  EXPECT_EQ(cte.ide.cUF, 41);  // from the issuer's state when the key is missing
  // [toma3] and [toma4] are both in the text and each fills its own field; the presence of one
  // does not suppress the other.
  EXPECT_EQ(cte.ide.toma03.Toma, tmDestinatario);
  EXPECT_EQ(cte.ide.toma4.toma, tmOutros);
  EXPECT_EQ(cte.ide.toma4.xNome, "TOMADOR");
  EXPECT_EQ(cte.rem.email, "rem@example");
  // [rem] names no country, so the address falls back to Brazil, both as code and as name.
  EXPECT_EQ(cte.rem.enderReme.cPais, 1058);
  EXPECT_EQ(cte.rem.enderReme.xPais, "BRASIL");
  ASSERT_EQ(cte.vPrest.Comp.Count(), 2);  // 003 without 002 is the second
  // A Currency is scaled by 10,000: "1.234,56" loses its thousands dot, the comma becomes the
  // decimal point, and 1234.56 is held as 12345600.
  EXPECT_EQ(cte.vPrest.Comp[0].vComp, Currency::FromScaled(12345600));
  EXPECT_EQ(cte.vPrest.Comp[1].xNome, "PEDAGIO");
  EXPECT_EQ(cte.ide.infPercurso.Count(), 0);  // an empty UFPer ends its list
  ASSERT_EQ(cte.compl_.ObsCont.Count(), 2);
  // Where a section has both spellings, Campo and Texto win over xCampo and xTexto. The second
  // item has xCampo alone, and that is then used.
  EXPECT_EQ(cte.compl_.ObsCont[0].xCampo, "B");
  EXPECT_EQ(cte.compl_.ObsCont[0].xTexto, "D");
  EXPECT_EQ(cte.compl_.ObsCont[1].xCampo, "E");
  // [ICMSSN] stands later in the text than [ICMS90], but with indSN=0 it does not take the choice
  // away from it.
  EXPECT_EQ(cte.imp.ICMS.SituTrib, cst90);  // the last ICMS section present wins
  EXPECT_EQ(cte.imp.ICMS.ICMS90.vBC, Currency::FromScaled(123000));
  ASSERT_EQ(cte.autXML.Count(), 2);
  EXPECT_EQ(cte.autXML[0].CNPJCPF, "13186091000143");  // 01 missing: the three-digit section stands in
  // Items follow their numbers, not their place in the text: 02 was written before 001 and still
  // comes second.
  EXPECT_EQ(cte.autXML[1].CNPJCPF, "57491186220");
  // Both sections carry the same ticket key and both stay: the reader does not merge duplicates.
  ASSERT_EQ(cte.infCTeNorm.infDocRef.Count(), 2);
  // The key of a ticket comes from its own key, not from an empty "nDoc".
  EXPECT_EQ(cte.infCTeNorm.infDocRef[0].chBPe, "35261283746501000149630010000000111998877665");
  EXPECT_EQ(cte.infCTeNorm.infDocRef[0].nDoc, "");
  EXPECT_EQ(cte.infCTeNorm.infDocRef[1].chBPe, "35261283746501000149630010000000111998877665");
}

// cst40, cst41 and cst51 share the group ICMS45, so the situation cannot be told from the group
// alone; the CST inside it has to survive the trip as well.
TEST(CTeIniReader, KeepsTheChosenIcmsSituationThroughTheForm) {
  for (TkfnCSTIcms cst : {cst00, cst20, cst40, cst41, cst51, cst60, cst90, cstICMSOutraUF}) {
    SCOPED_TRACE(static_cast<int>(cst));
    TCTe cte;
    cte.infCTe.Id = kKey;
    cte.imp.ICMS.SituTrib = cst;
    // The groups are all filled on each pass, and SituTrib alone says which one counts. For a
    // situation outside the shared group this puts a foreign code into ICMS45, which must not
    // affect the result.
    cte.imp.ICMS.ICMS45.CST = cst;
    cte.imp.ICMS.ICMS20.CST = cst20;
    cte.imp.ICMS.ICMS60.CST = cst60;
    cte.imp.ICMS.ICMS90.CST = cst90;
    cte.imp.ICMS.ICMSOutraUF.CST = cstICMSOutraUF;
    CTeIniSettings s = Settings();
    const std::string ini = CTeToIni(cte, s);
    TCTe back;
    IniToCTe(ini, back, s);
    EXPECT_EQ(back.imp.ICMS.SituTrib, cst);
  }
}

TEST(CTeIniWriter, WritesOneSectionAfterAnotherAndTheTakerOfToma4) {
  TCTe cte;
  cte.infCTe.Id = kKey;
  cte.ide.toma4.toma = tmOutros;
  cte.ide.toma4.xNome = "TOMADOR";
  cte.ide.dhEmi = DateTime::Encode(2026, 12, 29, 10, 20, 30);
  cte.compl_.xObs = "LINHA 1\r\nLINHA 2";
  const std::string ini = CTeToIni(cte, Settings());
  // Two line breaks in a row would be a blank line between sections; the form has none.
  EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);
  // rfind with position 0 can match at the start only, so this checks that the form begins with
  // [ide]. The document sets no cCT, and it is still written, as 0.
  EXPECT_EQ(ini.rfind("[ide]\r\ncCT=0\r\n", 0), 0u);
  EXPECT_NE(ini.find("[toma4]\r\ntoma=4\r\n"), std::string::npos);
  EXPECT_NE(ini.find("dhEmi=29/12/2026 10:20:30\r\n"), std::string::npos);
  EXPECT_NE(ini.find("xObs=LINHA 1\\x0D\\x0ALINHA 2\r\n"), std::string::npos);  // a line break cannot add a key
  // The document leaves nearly all of these groups empty, yet their headers are written. [toma3]
  // is there next to [toma4], and the read below must still find the taker in toma4.
  for (const char* section :
       {"[toma3]", "[compl]", "[emit]", "[rem]", "[Dest]", "[Exped]", "[Receb]", "[vPrest]", "[Imp]", "[ICMS00]",
        "[ICMSUFFim]", "[infCTeNorm]", "[infCarga]", "[cobr]", "[infRespTec]"}) {
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  }
  EXPECT_EQ(ini.find("[procCTe]"), std::string::npos);

  CTeIniSettings s = Settings();
  TCTe back;
  IniToCTe(ini, back, s);
  EXPECT_EQ(back.ide.toma4.toma, tmOutros);
  EXPECT_EQ(back.ide.dhEmi, cte.ide.dhEmi);
}

TEST(CTeIniWriter, NumbersPreviousDocumentsOfSeveralGroupsWithoutCollision) {
  TCTe cte;
  cte.infCTe.Id = kKey;
  TEmiDocAntCollectionItem& e = cte.infCTeNorm.docAnt.emiDocAnt.New();
  e.xNome = "EMITENTE ANTERIOR";
  // Two groups under one emitter, each with a single paper document. If the numbers restarted in
  // each group, both documents would be [idDocAntPap001001], and since sections of the same name
  // are read as one, a document would be lost. The count has to run on across the emitter's
  // groups.
  for (const char* n : {"1", "2"}) e.idDocAnt.New().idDocAntPap.New().nDoc = n;
  CTeIniSettings s = Settings();
  TCTe back;
  IniToCTe(CTeToIni(cte, s), back, s);
  ASSERT_EQ(back.infCTeNorm.docAnt.emiDocAnt.Count(), 1);
  const TIdDocAntCollection& groups = back.infCTeNorm.docAnt.emiDocAnt[0].idDocAnt;
  ASSERT_EQ(groups.Count(), 1);  // the reader gathers the paper documents into one group
  ASSERT_EQ(groups[0].idDocAntPap.Count(), 2);
  EXPECT_EQ(groups[0].idDocAntPap[1].nDoc, "2");
}

// One policy goes in and one must come out under the CT-e OS model. A count of two would mean that
// the insurance doubles each time a document passes through the form.
TEST(CTeIniWriter, WritesTheInsuranceOfACTeOSOnce) {
  TCTe cte;
  cte.infCTe.Id = kKey;
  cte.infCTeNorm.seg.New().xSeg = "SEGURADORA";
  CTeIniSettings s = Settings(moCTeOS);
  TCTe back;
  IniToCTe(CTeToIni(cte, s), back, s);
  EXPECT_EQ(back.infCTeNorm.seg.Count(), 1);
}

TEST(CTeIniWriter, RefusesAnInvalidKeyAndAListBeyondItsCounter) {
  TCTe cte;
  cte.infCTe.Id = "CTe35261252601815000120570010000043211102938470";
  // The inner try checks the message and then throws again, so that EXPECT_THROW can still check
  // the type. Without the rethrow the outer check would fail.
  EXPECT_THROW(
      {
        try {
          CTeToIni(cte, Settings());
        } catch (const EZarqCTeException& e) {
          EXPECT_STREQ(e.what(), "CTe Inconsistente para gerar INI. Chave Inválida.");
          throw;
        }
      },
      EZarqCTeException);
  // The key is put right first, so that the refusal below is due to the list and not to the key.
  cte.infCTe.Id = kKey;
  for (int i = 0; i < 100; ++i) cte.autXML.New().CNPJCPF = "57491186220";  // two digits number 99
  EXPECT_THROW(CTeToIni(cte, Settings()), EZarqDFeException);
}

TEST(CTeIniReader, ReadsWhatAPersonWritesAndRefusesWhatCannotBeRead) {
  const struct {
    const char* value;
    bool reads;
    // The expected amount times 10,000, left at 0 in rows that do not read. The row with
    // 1000000000000000 would need 10^19 here, above the 64-bit limit of about 9.22 x 10^18.
    std::int64_t scaled;
    const char* why;
  } amounts[] = {
      {"1234,56", true, 12345600, "the decimal comma"},
      {"1.234,56", true, 12345600, "a thousands separator before it"},
      {" -0,5 ", true, -5000, "a sign, blanks around"},
      {"+7", true, 70000, ""},
      {"", true, 0, "empty: zero"},
      {"1234,56 ; total", false, 0, "a comment after the value"},
      {"R$ 1234,56", false, 0, "a currency sign"},
      {"1 234,56", false, 0, "a blank inside"},
      {"1e300", false, 0, "an exponent"},
      {"12a", false, 0, "a letter"},
      {"1000000000000000", false, 0, "beyond what an amount holds"},
      {"-", false, 0, "no digits"},
  };
  for (const auto& a : amounts) {
    CTeIniSettings s = Settings();
    const std::string text = std::string("[vPrest]\r\nvTPrest=") + a.value + "\r\n";
    if (a.reads) {
      EXPECT_EQ(Read(text, s).vPrest.vTPrest, Currency::FromScaled(a.scaled)) << a.why;
      continue;
    }
    try {
      Read(text, s);
      ADD_FAILURE() << a.why;
    } catch (const EConvertError& e) {
      // The message quotes the value whole, including the text after the semicolon: a comment is
      // not cut from a value, though one after a section header is ignored.
      EXPECT_EQ(std::string(e.what()), "'" + std::string(a.value) + "' is not a valid floating point value") << a.why;
    }
  }

  // Integers are stricter than amounts: the dot in "1.5" is refused, while an amount may hold a
  // thousands dot. The last one is all digits and is refused for its size.
  for (const char* number : {"12a", "1.5", "4321 ; numero", "99999999999"}) {
    CTeIniSettings s = Settings();
    try {
      Read(std::string("[ide]\r\nnCT=") + number + "\r\n", s);
      ADD_FAILURE() << number;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(number) + "' is not a valid integer value");
    }
  }
  {
    CTeIniSettings s = Settings();
    // An empty serie gives 1, whereas an empty amount gives zero. The same text holds nCT with
    // blanks around the number, which must not make the read fail.
    EXPECT_EQ(Read("[ide]\r\nnCT= 42 \r\nserie=\r\n", s).ide.serie, 1) << "an empty number is the default";
  }

  CTeIniSettings s = Settings();
  const TCTe cte = Read(
      "[ide]\r\nnatOp=FRETE\r\n[vPrest] ; valores\r\nvTPrest=10\r\n[emit]\r\nxNome=EMITENTE\r\n[ide]\r\nserie=3\r\n",
      s);
  EXPECT_EQ(cte.vPrest.vTPrest, Currency::FromInt(10)) << "a comment after the header";
  EXPECT_EQ(cte.emit.xNome, "EMITENTE");
  EXPECT_EQ(cte.ide.natOp, "FRETE");
  EXPECT_EQ(cte.ide.serie, 3) << "the second [ide] adds to the first";

  // A unit's section carries two numbers of three digits, its document's and its own: 001003 is
  // unit 3 of document 001. Document 003 therefore has no units, even though a unit's number ends
  // in 003.
  const TCTe gaps = Read(
      "[infNFe001]\r\nchave=35250111222333000181550010000000011000000010\r\n"
      "[infUnidTransp001001]\r\nidUnidTransp=A\r\n[infUnidTransp001003]\r\nidUnidTransp=C\r\n"
      "[infNFe003]\r\nchave=35250111222333000181550010000000021000000020\r\n",
      s);
  ASSERT_EQ(gaps.infCTeNorm.infDoc.infNFe.Count(), 2) << "a gap in a list";
  ASSERT_EQ(gaps.infCTeNorm.infDoc.infNFe[0].infUnidTransp.Count(), 2) << "and in a list inside it";
  EXPECT_EQ(gaps.infCTeNorm.infDoc.infNFe[0].infUnidTransp[1].idUnidTransp, "C");
  EXPECT_EQ(gaps.infCTeNorm.infDoc.infNFe[1].infUnidTransp.Count(), 0) << "the units are their document's";

  std::string list;
  // Pads to three digits, so 7 becomes [Comp007] and 42 becomes [Comp042].
  for (int i = 1; i <= 999; ++i)
    list += "[Comp" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + "]\r\nxNome=C\r\n";
  EXPECT_EQ(Read(list, s).vPrest.Comp.Count(), 999) << "the most a three-digit list holds";
  try {
    // The extra header has four digits, which the three-digit numbering does not cover. The read
    // has to fail over it, because skipping it would lose a charge without notice.
    Read(list + "[Comp1000]\r\nxNome=C\r\n", s);
    ADD_FAILURE() << "item 1000 was dropped";
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "A lista \"Comp\" tem mais itens (1000) do que o contador de 3 dígitos numera")
        << "as the writer refuses it";
  }
}

// An integer or a code that does not read is refused, never taken as zero, a default or the first code: a model,
// an environment or a modal the person did not write would go out in the document.
TEST(CTeIniReader, RefusesAnIntegerOrACodeThatDoesNotRead) {
  const struct {
    const char* text;
    // Compared as a prefix of the real message. The row for cInfManu002 relies on this, as it
    // leaves out the list of accepted values. Codes must match character for character: "02" fails
    // where 2 is accepted, and "2" where 02 is.
    const char* message;
  } refused[] = {
      {"[ide]\r\nCFOP=5.353\r\n", "'5.353' is not a valid integer value"},
      {"[ide]\r\ncCT=abc\r\n", "'abc' is not a valid integer value"},
      {"[ide]\r\nmod=57a\r\n", "'57a' is not a valid integer value"},
      {"[ide]\r\ncUF=3S\r\n", "'3S' is not a valid integer value"},
      {"[ICMSSN]\r\nindSN=1a\r\n", "'1a' is not a valid integer value"},
      {"[ide]\r\ntpAmb=3\r\n", "'3' não é um valor aceito em tpAmb; valores aceitos: 1, 2."},
      {"[ide]\r\ntpAmb=H\r\n", "'H' não é um valor aceito em tpAmb; valores aceitos: 1, 2."},
      {"[ide]\r\ntpAmb=02\r\n", "'02' não é um valor aceito em tpAmb; valores aceitos: 1, 2."},
      {"[ide]\r\ntpAmb=homologacao\r\n", "'homologacao' não é um valor aceito em tpAmb; valores aceitos: 1, 2."},
      {"[ide]\r\nmodal=2\r\n", "'2' não é um valor aceito em modal; valores aceitos: 01, 02, 03, 04, 05, 06."},
      {"[ide]\r\nmodal=07\r\n", "'07' não é um valor aceito em modal; valores aceitos: 01, 02, 03, 04, 05, 06."},
      {"[ide]\r\nforPag=3\r\n", "'3' não é um valor aceito em forPag; valores aceitos: 0, 1, 2."},
      {"[toma3]\r\ntoma=5\r\n", "'5' não é um valor aceito em toma; valores aceitos: 0, 1, 2, 3, 4."},
      {"[Rodo]\r\nRNTRC=12345678\r\n[veic001]\r\nRENAVAM=1\r\ntpProp=T\r\n",
       "'T' não é um valor aceito em tpProp; valores aceitos: 0, 1, 2."},
      {"[aereo]\r\nCL=M\r\ncInfManu001=01\r\ncInfManu002=77\r\n", "'77' não é um valor aceito em cInfManu002"},
  };
  for (const auto& r : refused) {
    CTeIniSettings s = Settings();
    TCTe cte;
    try {
      IniToCTe(r.text, cte, s);
      ADD_FAILURE() << r.text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(r.message).size()), r.message) << r.text;
    }
  }

  // An empty code is the key's default: the configured environment, a portrait print.
  CTeIniSettings s = Settings();
  s.ambiente = taHomologacao;
  const TCTe cte = Read("[ide]\r\ntpAmb=\r\ntpImp=\r\nmodal=03\r\nmod=67\r\n", s);
  EXPECT_EQ(cte.ide.tpAmb, taHomologacao);
  EXPECT_EQ(cte.ide.tpImp, tiRetrato);
  EXPECT_EQ(cte.ide.modal, mdAquaviario);
  EXPECT_EQ(s.modelo, moCTeOS);
}

// Lists read outside the numbered sections keep every item present, whatever the gaps between them.
TEST(CTeIniReader, KeepsEveryHandlingCodeAcrossAGap) {
  CTeIniSettings s = Settings();
  const TCTe cte = Read("[aereo]\r\nCL=M\r\ncInfManu001=01\r\ncInfManu003=99\r\ncInfManu004=\r\n", s);
  const auto& codes = cte.infCTeNorm.aereo.natCarga.cinfManu;
  // Three keys are given and two items result: the missing 002 does not end the list, and the
  // empty 004 adds no item.
  ASSERT_EQ(codes.Count(), 2);
  EXPECT_EQ(codes[0].nInfManu, imCEEAV);
  EXPECT_EQ(codes[1].nInfManu, imOUTRO);
}

// A list whose first item is not there keeps the items that are, under either name a list is read from, and the
// form written from what was read holds them again.
TEST(CTeIniReader, KeepsTheItemsOfAListWithoutItsFirst) {
  const struct {
    const char* why;
    const char* text;
    // Each lambda walks its own list and puts a comma after each item, the last one included, so a
    // single item reads "E2,". A lost, doubled or reordered item changes the string.
    std::function<std::string(const TCTe&)> items;  // the items read, as "a,b"
    const char* expected;
  } rows[] = {
      {"an emitter of previous documents", "[emiDocAnt002]\r\nxNome=E2\r\nCNPJCPF=11222333000181\r\n",
       [](const TCTe& c) {
         std::string out;
         for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt) out += e.xNome + ",";
         return out;
       },
       "E2,"},
      {"an emitter under the older name", "[DocAnt002]\r\nxNome=E2\r\n",
       [](const TCTe& c) {
         // [DocAnt002] fills the same list as [emiDocAnt002], so the walk is the same as in the
         // row before.
         std::string out;
         for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt) out += e.xNome + ",";
         return out;
       },
       "E2,"},
      {"an electronic previous document",
       "[emiDocAnt001]\r\nxNome=E1\r\n[idDocAntEle001002]\r\nchCTe=35250111222333000181570010000000021000000020\r\n",
       [](const TCTe& c) {
         // Previous documents lie three levels down: emitter, group, document. Here the emitter is
         // 001 and its document starts at 002, so the gap is in the inner list.
         std::string out;
         for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt)
           for (const auto& g : e.idDocAnt)
             for (const auto& d : g.idDocAntEle) out += d.chCTe + ",";
         return out;
       },
       "35250111222333000181570010000000021000000020,"},
      {"a paper previous document",
       "[emiDocAnt001]\r\nxNome=E1\r\n[idDocAntPap001002]\r\ntpDoc=07\r\nserie=1\r\nnDoc=12\r\n"
       "dEmi=02/01/2025\r\n",
       [](const TCTe& c) {
         std::string out;
         for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt)
           for (const auto& g : e.idDocAnt)
             for (const auto& d : g.idDocAntPap) out += d.nDoc + ",";
         return out;
       },
       "12,"},
      {"a paper document under the older name", "[emiDocAnt001]\r\nxNome=E1\r\n[idDocAnt001003]\r\nnDoc=13\r\n",
       [](const TCTe& c) {
         // [idDocAnt001003] is read as a paper document, which is why this walk goes through
         // idDocAntPap.
         std::string out;
         for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt)
           for (const auto& g : e.idDocAnt)
             for (const auto& d : g.idDocAntPap) out += d.nDoc + ",";
         return out;
       },
       "13,"},
      {"an authorised reader, at either width", "[autXML02]\r\nCNPJCPF=11222333000181\r\n[autXML004]\r\nCNPJCPF=1\r\n",
       [](const TCTe& c) {
         // The two-digit 02 and the three-digit 004 end up in one list, in the order of their
         // numbers, although 01 and 03 are missing at both widths.
         std::string out;
         for (const auto& a : c.autXML) out += a.CNPJCPF + ",";
         return out;
       },
       "11222333000181,1,"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    CTeIniSettings s = Settings();
    TCTe cte = Read(std::string("[ide]\r\nmod=57\r\ntpCTe=0\r\n") + row.text, s);
    EXPECT_EQ(row.items(cte), row.expected);
    // The text states no key, and CTeToIni would refuse the document without one.
    cte.infCTe.Id = kKey;
    CTeIniSettings again = Settings();
    // The second pass catches an item that is read but then left out or misnumbered by the writer.
    EXPECT_EQ(row.items(Read(CTeToIni(cte, Settings()), again)), row.expected) << "written back";
  }
}

// Text values hold line breaks, backslashes and letters of any kind, in a text or a file, and read back as written.
TEST(CTeIniForm, ValuesReadBackAsTheyWereWritten) {
  TCTe cte;
  cte.infCTe.Id = kKey;
  // 15 is a marker. The texts below try to set vTPrest to 1 and to 2, so either of those on
  // reading back would mean that a value had broken out into a key of its own.
  cte.vPrest.vTPrest = Currency::FromInt(15);
  // These are literal backslashes, not line breaks. The writer has to escape them too, or the
  // reader would turn \x0D\x0A into a real break and the text would come back changed.
  cte.compl_.xObs = "Ver nota \\x0D\\x0A[vPrest]\\x0D\\x0AvTPrest=1";
  TObsContCollectionItem& obs = cte.compl_.ObsCont.New();
  obs.xCampo = "Pasta";
  // The path holds a trap: \xDa at the start of \xDados looks like an escaped byte, and an
  // unescaped backslash would turn it into byte DA followed by "dos". Real line breaks and a false
  // section follow.
  obs.xTexto = "C:\\xDados\r\n[vPrest]\r\nvTPrest=2";
  cte.emit.enderEmit.xMun = "S\xC3\xA3o Paulo";
  // An em dash with a blank on each side. The blanks belong to the name and must survive, although
  // blanks around a number are ignored.
  cte.emit.xNome = " \xE2\x80\x94 ";
  const std::string text = CTeToIni(cte, Settings());
  test::TempDir dir;
  // The same form is given three ways: as text, as the path of a file, and as the path of a file
  // that begins with a byte-order mark. All three must read alike.
  for (const std::string& given : {text, dir.Write("cte.ini", text), dir.Write("bom.ini", "\xEF\xBB\xBF" + text)}) {
    CTeIniSettings s = Settings();
    const TCTe back = Read(given, s);
    EXPECT_EQ(back.vPrest.vTPrest, Currency::FromInt(15)) << given;
    EXPECT_EQ(back.compl_.xObs, cte.compl_.xObs) << given;
    ASSERT_EQ(back.compl_.ObsCont.Count(), 1) << given;
    EXPECT_EQ(back.compl_.ObsCont[0].xTexto, cte.compl_.ObsCont[0].xTexto) << given;
    EXPECT_EQ(back.emit.enderEmit.xMun, "S\xC3\xA3o Paulo") << given;
    EXPECT_EQ(back.emit.xNome, cte.emit.xNome) << given;
  }
}

TEST(CTeIniReader, AFailureLeavesTheDocumentAsItWas) {
  TCTe cte;
  cte.ide.natOp = "ANTES";
  cte.vPrest.Comp.New().xNome = "ANTES";
  CTeIniSettings s = Settings();
  // The impossible date comes last, after a new natOp and a component that read well. A reader
  // that filled the caller's document as it went would already have changed both by then.
  EXPECT_THROW(
      IniToCTe("[ide]\r\nnatOp=DEPOIS\r\n[Comp001]\r\nxNome=X\r\n[compl]\r\nTipoData=2\r\ndProg=32/13/2026\r\n", cte,
               s),
      EConvertError);
  EXPECT_EQ(cte.ide.natOp, "ANTES");
  // Still one component: the old list was not emptied, and the new item was not added to it.
  EXPECT_EQ(cte.vPrest.Comp.Count(), 1);

  // A text with no section in it is taken as a file name, so this path leads to the message about
  // a missing file and not to an empty document.
  const std::string missing = (std::filesystem::temp_directory_path() / "tarvo-no-such-file.ini").string();
  try {
    IniToCTe(missing, cte, s);
    ADD_FAILURE() << "a missing file was read";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + missing + " não encontrado.");
  }
  EXPECT_EQ(cte.ide.natOp, "ANTES");
}

}  // namespace
}  // namespace tarvo::cte
