/*
 * Checks TGerador, which builds XML text piece by piece: wGrupo opens and closes groups, wCampo
 * and its relatives write one field, and wLista repeats a group. Problems in the data don't stop
 * the writing; they are added to ListaDeAlertas with the path of the open groups, and only a value
 * of an unusable type throws. Opcoes steers the layout, the filtering and the alert text. Text,
 * alerts, path and indentation build up in the object, so the tests take a new generator, assign
 * an empty one or call Clear between cases.
 */
#include "foundation/xml/generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/core/errors.h"
#include "foundation/xml/element.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Short form for the tables; a moment without a time is midnight, which time fields treat as no
// value.
DateTime Moment(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::Encode(y, mo, d, h, mi, s); }

std::string OnlyAlert(const TGerador& g) { return g.ListaDeAlertas.size() == 1 ? g.ListaDeAlertas[0] : "<none>"; }

TEST(Generator, FieldsByTypeSizeAndOccurrence) {
  // Occurrences of 1 make a field mandatory, 0 optional and -1 skipped. Whether an optional number
  // is empty is decided after rounding: 0.004 at two places becomes 0.00 and is left out, while
  // 0.005 becomes 0.01 and is written. Rounding works on the decimal form of the number: the
  // double for 1.005 lies slightly below it, yet the result is 1.01.
  const struct {
    const char* why;
    TkfnTipoCampo type;
    int min, max, occurrences;
    // Accepts text, integers, doubles, Currency, DateTime and bool. The field type, not the type
    // of the value, chooses the format, so the text "10,5" under tcDe2 comes out as 10.50.
    FieldValue value;
    const char* xml;
    const char* alert;  // the message part of the one alert, or empty for none
  } cases[] = {
      {"mandatory and empty: compact element", tcStr, 2, 60, 1, "", "<x/>", "Nenhum valor informado"},
      {"optional and empty: nothing", tcStr, 2, 60, 0, "  ", "", ""},
      {"skipped whatever it holds", tcStr, 2, 60, -1, "abc", "", ""},
      {"too short, quoted", tcStr, 2, 60, 1, "A", "<x>A</x>", "Tamanho menor que o mínimo permitido [A]"},
      {"too long is written whole", tcStr, 0, 3, 1, "abcd", "<x>abcd</x>",
       "Tamanho maior que o máximo permitido [abcd]"},
      {"sizes count characters, not bytes", tcStr, 0, 4, 1, "São!", "<x>Sao!</x>", ""},
      {"text is trimmed", tcStr, 0, 9, 1, "  ab  ", "<x>ab</x>", ""},
      {"verbatim text is filtered, and the filter trims", tcStrOrig, 0, 9, 1, " a ", "<x>a</x>", ""},
      {"integer zero-filled", tcInt, 3, 3, 1, 7, "<x>007</x>", ""},
      {"optional zero integer: nothing", tcInt, 1, 3, 0, 0, "", ""},
      {"mandatory zero integer is written", tcInt, 1, 3, 1, 0, "<x>0</x>", ""},
      {"integer from its text", tcInt, 1, 9, 1, " 42 ", "<x>42</x>", ""},
      {"integer beyond 32 bits", tcInt64, 1, 12, 1, std::int64_t{99999999999}, "<x>99999999999</x>", ""},
      {"digits field", tcEsp, 1, 9, 1, "0123", "<x>0123</x>", ""},
      {"numeric text zero-filled", tcNumStr, 4, 4, 1, "12", "<x>0012</x>", ""},
      {"decimal widened by its mark", tcDe2, 1, 15, 1, 1234.5, "<x>1234.50</x>", ""},
      {"decimal one place, negative", tcDe1, 1, 5, 1, -0.5, "<x>-0.5</x>", ""},
      {"decimal zero, mandatory", tcDe3, 1, 15, 1, 0.0, "<x>0.000</x>", ""},
      {"decimal zero, optional", tcDe2, 1, 15, 0, 0.0, "", ""},
      {"optional, rounding to zero: nothing", tcDe2, 1, 15, 0, 0.004, "", ""},
      {"optional currency, rounding to zero: nothing", tcDe2, 1, 15, 0, Currency::FromScaled(-40), "", ""},
      {"optional, three places, rounding to zero: nothing", tcDe3, 1, 15, 0, 0.0004, "", ""},
      {"optional, rounding up to its last place: written", tcDe2, 1, 15, 0, 0.005, "<x>0.01</x>", ""},
      {"halves go away from zero", tcDe2, 1, 15, 1, 0.125, "<x>0.13</x>", ""},
      {"negative halves too", tcDe2, 1, 15, 1, -0.125, "<x>-0.13</x>", ""},
      {"the written value is rounded, not its binary neighbour", tcDe2, 1, 15, 1, 1.005, "<x>1.01</x>", ""},
      {"currency is exact", tcDe2, 1, 15, 1, Currency::FromScaled(26750), "<x>2.68</x>", ""},
      {"currency to more places than it holds", tcDe6, 1, 15, 1, Currency::FromScaled(-15), "<x>-0.001500</x>", ""},
      {"rounding to zero drops the sign", tcDe2, 1, 15, 1, -0.001, "<x>0.00</x>", ""},
      {"carry through nines", tcDe2, 1, 15, 1, 9.999, "<x>10.00</x>", ""},
      {"ten places", tcDe10, 1, 20, 1, 0.1, "<x>0.1000000000</x>", ""},
      {"decimal from text with a comma", tcDe2, 1, 15, 1, "10,5", "<x>10.50</x>", ""},
      {"date", tcDat, 10, 10, 1, Moment(2021, 3, 5), "<x>2021-03-05</x>", ""},
      {"date-time without offset", tcDatHor, 19, 19, 1, Moment(2021, 3, 5, 14, 7, 9), "<x>2021-03-05T14:07:09</x>", ""},
      {"date-time on the zero date, optional", tcDatHor, 19, 19, 0, Moment(1899, 12, 30, 10), "", ""},
      {"date-time on the zero date, mandatory", tcDatHor, 19, 19, 1, DateTime(), "<x/>", "Nenhum valor informado"},
      {"time", tcHor, 8, 8, 1, Moment(2000, 1, 1, 9, 5, 1), "<x>09:05:01</x>", ""},
      {"midnight is no time", tcHorCFe, 6, 6, 0, Moment(2000, 1, 1), "", ""},
      {"compact date", tcDatCFe, 8, 8, 1, Moment(2021, 12, 31), "<x>20211231</x>", ""},
      {"due date", tcDatVcto, 10, 10, 1, Moment(2021, 2, 1), "<x>01/02/2021</x>", ""},
      {"compact date-time", tcDatHorCFe, 14, 14, 1, Moment(2021, 2, 1, 23, 59, 58), "<x>20210201235958</x>", ""},
      {"bank date", tcDatBol, 8, 8, 1, Moment(2021, 2, 1), "<x>01022021</x>", ""},
      {"boolean", tcBoolStr, 4, 5, 1, false, "<x>false</x>", ""},
  };
  for (const auto& c : cases) {
    // A new generator for each row keeps the text and alerts of earlier rows out of the
    // comparison.
    TGerador g;
    g.wCampo(c.type, "#1", "x", c.min, c.max, c.occurrences, c.value, "Campo");
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.why;
    if (*c.alert == 0) {
      EXPECT_TRUE(g.ListaDeAlertas.empty()) << c.why << ": " << OnlyAlert(g);
    } else {
      // No group is open, so the path after "TAG:" is empty.
      EXPECT_EQ(OnlyAlert(g), std::string("TAG: ID:#1/x(Campo) - ") + c.alert + ".") << c.why;
    }
  }
}

TEST(Generator, ValuesThatDoNotConvertAreAlertedNotSilent) {
  // Numbers that can't be read are written as zero, and the alert quotes what was given. A decimal
  // falls back to 0.00 whatever its places, as the tcDe4 row shows. The digits field keeps its
  // text, because it isn't converted. 3000000000 fails for tcInt since a signed 32-bit integer
  // ends at 2147483647.
  const struct {
    const char* why;
    TkfnTipoCampo type;
    FieldValue value;
    const char* xml;
    const char* alert;
  } cases[] = {
      {"letters in an integer", tcInt, "12a", "<x>0</x>", "Conteúdo inválido [12a]"},
      {"a fraction in an integer", tcInt, 1.5, "<x>0</x>", "Conteúdo inválido [1.5]"},
      {"past 32 bits", tcInt, std::int64_t{3000000000}, "<x>0</x>", "Conteúdo inválido [3000000000]"},
      {"letters in a decimal", tcDe4, "abc", "<x>0.00</x>", "Conteúdo inválido [abc]"},
      {"not a number at all", tcDe2, std::numeric_limits<double>::infinity(), "<x>0.00</x>", "Conteúdo inválido [INF]"},
      {"digits field with a letter", tcEsp, "12b", "<x>12b</x>", "Conteúdo inválido"},
  };
  for (const auto& c : cases) {
    TGerador g;
    g.wCampo(c.type, "#1", "x", 1, 20, 1, c.value, "Campo");
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.why;
    EXPECT_EQ(OnlyAlert(g), std::string("TAG: ID:#1/x(Campo) - ") + c.alert + ".") << c.why;
  }
  TGerador g;
  g.wCampo(tcInt, "#1", "x", 1, 20, 0, "1.5");
  EXPECT_EQ(g.ArquivoFormatoXML, "") << "an optional one is left out, but still alerted";
  EXPECT_EQ(g.ListaDeAlertas.size(), 1u);
  // A value of the wrong C++ type is the caller's mistake, not bad data, so it throws instead of
  // adding an alert. Text that looks like a date doesn't help.
  EXPECT_THROW(g.wCampo(tcDat, "#1", "x", 1, 20, 1, "2021-01-01"), EConvertError) << "a date needs a date";
  EXPECT_THROW(g.wCampo(tcBoolStr, "#1", "x", 1, 20, 1, 1.0), EConvertError);
}

TEST(Generator, Options) {
  TGerador g;
  // Decimals are dropped only when they are all zero: 15.0 becomes 15 and fits its size of 2,
  // while 15.25 stays whole.
  g.Opcoes.SuprimirDecimais = true;
  g.wCampo(tcDe2, "#1", "a", 1, 2, 1, 15.0);
  g.wCampo(tcDe2, "#1", "b", 1, 5, 1, 15.25);
  EXPECT_EQ(g.ArquivoFormatoXML, "<a>15</a><b>15.25</b>");
  EXPECT_TRUE(g.ListaDeAlertas.empty()) << "sizes are not widened: 15.25 fits 5";

  // Assigning an empty generator resets the options as well as the text, unlike Clear, so the
  // settings of one part don't reach the next.
  g = {};
  g.Opcoes.DecimalChar = ',';
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  g.wCampo(tcDe2, "#1", "a", 1, 15, 1, 2.5);
  g.wCampo(tcStr, "#1", "b", 0, 15, 1, "");
  EXPECT_EQ(g.ArquivoFormatoXML, "<a>2,50</a><b></b>");

  g = {};
  // In this mode the checks run and alert as usual, but no XML is added.
  g.Opcoes.SomenteValidar = true;
  g.wCampo(tcStr, "#1", "a", 2, 5, 1, "");
  EXPECT_EQ(g.ArquivoFormatoXML, "");
  EXPECT_EQ(g.ListaDeAlertas.size(), 1u);

  g = {};
  // The prefix goes on groups and fields alike. In an end tag it follows the slash, so "/g"
  // becomes </ns:g>.
  g.Prefixo = "ns:";
  g.wGrupo("g");
  g.wCampo(tcStr, "#1", "a", 0, 5, 1, "v", "", true, R"(k="1")");
  g.wGrupo("/g");
  EXPECT_EQ(g.ArquivoFormatoXML, R"(<ns:g><ns:a k="1">v</ns:a></ns:g>)");
}

TEST(Generator, FilteredText) {
  // The filter trims the text, escapes markup, and turns line breaks, tabs and control characters
  // into something XML can carry; \r\n counts as one break. In the control row the last \x1f
  // becomes a blank and is then trimmed away. That row's literal is in pieces because a hex escape
  // takes all hex digits that follow: "\x01b" would be one character.
  const struct {
    const char* why;
    bool remove_accents;
    bool remove_blanks;
    const char* line_break;
    bool filter;
    const char* value;
    const char* content;
  } cases[] = {
      {"markup characters are escaped", true, true, "", true, R"(a&b<c>"d'e)", "a&amp;b&lt;c&gt;&quot;d&#39;e"},
      {"already escaped text is escaped again", true, true, "", true, "&lt;", "&amp;lt;"},
      {"accents and double blanks go", true, true, "", true, "Ação  São\tPaulo", "Acao Sao Paulo"},
      {"accents survive when asked to", false, true, "", true, "ÁÍç ñ", "ÁÍç ñ"},
      {"line breaks become the chosen text", true, true, ";", true, "a\r\nb\nc\rd", "a;b;c;d"},
      {"or go", true, true, "", true, "a\r\nb", "ab"},
      {"blanks are kept when asked to", true, false, "", true, "a  b", "a  b"},
      {"controls that XML forbids are blanked", false, false, "", true,
       "a\x01"
       "b\x08"
       "c\x1f",
       "a b c"},
      {"unfiltered goes out as given", true, true, "", false, "<![CDATA[a&b]]>", "<![CDATA[a&b]]>"},
  };
  for (const auto& c : cases) {
    TGerador g;
    g.Opcoes.RetirarAcentos = c.remove_accents;
    g.Opcoes.RetirarEspacos = c.remove_blanks;
    g.Opcoes.QuebraLinha = c.line_break;
    // The last argument turns the filter off, for content that is already XML, such as a CDATA
    // section. Such text must be well formed when it arrives, since nothing in it is escaped.
    g.wCampo(tcStr, "#1", "x", 0, 100, 1, c.value, "", c.filter);
    EXPECT_EQ(g.ArquivoFormatoXML, std::string("<x>") + c.content + "</x>") << c.why;
  }
}

TEST(Generator, GroupsPathAndAlertFormat) {
  TGerador g;
  // Names the starts of tags, between bars, that stay out of the alert path. Both outer groups
  // match, so the path in the alerts begins at infCte.
  g.IgnorarTagNivel = "|?xml version|CTe xmlns|";
  g.wGrupo("?xml version=\"1.0\"?");
  g.wGrupo(R"(CTe xmlns="x")");
  g.wGrupo(R"(infCte Id="CTe1")", "#1");
  EXPECT_EQ(g.IDNivel, "#1");
  g.wGrupo("ide", "#b4");
  // The id of the group is stored in capitals: "#b4" was passed and "#B4" comes back.
  EXPECT_EQ(g.IDNivel, "#B4");
  // The description loses its outer blanks in the alert, and the path shows the open groups with
  // their attributes.
  g.wCampo(tcStr, "#5", "cUF", 2, 2, 1, "", " Código da UF ");
  EXPECT_EQ(OnlyAlert(g), R"(TAG:<infCte Id="CTe1"><ide> ID:#5/cUF(Código da UF) - Nenhum valor informado.)");
  g.wGrupo("/ide");
  g.wGrupo("/infCte");
  g.ListaDeAlertas.clear();
  g.wAlerta("#9", "z", "d", "m");
  EXPECT_EQ(OnlyAlert(g), R"(TAG:<infCte Id="CTe1"> ID:#9/z(d) - m.)")
      << "a group opened with attributes stays in the path";

  g.ListaDeAlertas.clear();
  g.wAlerta("#9", "z", "d", "  ");
  EXPECT_TRUE(g.ListaDeAlertas.empty()) << "a blank message is no alert";

  // The path grows to <infDoc><det><detCont>. "/det" cuts it at the first "<det", leaving
  // <infDoc>. "/detCont" also begins with "/det", but finds no "<det" any more and leaves the path
  // empty, which is what the two alerts record.
  TGerador items;
  items.wGrupo("infDoc");
  items.wGrupo("det");
  items.wGrupo("detCont");
  items.wGrupo("/det");
  items.wAlerta("", "", "", "m");
  items.wGrupo("/detCont");
  items.wAlerta("", "", "", "m");
  EXPECT_EQ(items.ListaDeAlertas, (std::vector<std::string>{"TAG:<infDoc> ID:/() - m.", "TAG: ID:/() - m."}))
      << "closing a det group cuts the path before the first <det; with none it empties it";

  TGerador custom;
  // The template's marks are replaced one after another, not in a single pass, so a mark inside a
  // value can be replaced by a later step. An id of %TAG% survives here only because the tag's
  // turn is over by then.
  custom.Opcoes.FormatoAlerta = "%MSG%|%ID%|%TAG%|%DESCRICAO%";
  custom.wAlerta("%TAG%", "t", "d", "m");
  EXPECT_EQ(OnlyAlert(custom), "m|%TAG%|t|d") << "the ID is put in after the tag";
}

TEST(Generator, Indentation) {
  TGerador g;
  g.Opcoes.IdentarXML = true;
  g.Opcoes.TamanhoIdentacao = 2;
  g.wGrupo("a");
  g.wGrupo("b");
  g.wCampo(tcStr, "", "c", 0, 5, 1, "v");
  g.wCampo(tcStr, "", "d", 0, 5, 1, "");
  g.wGrupo("/b");
  // The third argument keeps the level from rising, for a group whose end tag won't be written
  // through wGrupo. If the level rose, </a> would be indented by two blanks instead of standing at
  // the margin.
  g.wGrupo("e", "", false);
  g.wGrupo("/a");
  EXPECT_EQ(g.ArquivoFormatoXML, "<a>\r\n  <b>\r\n    <c>v</c>\r\n    <d/>\r\n  </b>\r\n  <e>\r\n</a>\r\n");
}

TEST(Generator, CnpjOrCpfByLength) {
  // Punctuation is dropped before the digits are counted. Up to 11 digits make a CPF and more make
  // a CNPJ, but an empty number is written as a CNPJ. Filling adds zeros on the left up to the
  // full length, so ten digits become 00123456789. Cutting 15 digits to 14 leaves a number whose
  // check digits are right, so the alert has to come from the length given.
  const struct {
    const char* why;
    const char* number;
    bool mandatory, fill;
    const char* xml;
    // The full list in order, not only its size. The combined id #1-#2 belongs to a number whose
    // length suits neither kind.
    std::vector<std::string> alerts;
  } cases[] = {
      {"a CNPJ with its punctuation", "11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
      {"a CPF", "123.456.789-09", true, true, "<CPF>12345678909</CPF>", {}},
      {"ten digits are a CPF with a leading zero",
       "0123456789",
       true,
       true,
       "<CPF>00123456789</CPF>",
       {"TAG: ID:#2/CPF(CPF) - Conteúdo inválido."}},
      {"an over-long number is cut, but never silently",
       "112223330001810",
       true,
       true,
       "<CNPJ>11222333000181</CNPJ>",
       {"TAG: ID:#1/CNPJ(CNPJ) - Conteúdo inválido."}},
      {"a wrong check digit",
       "11222333000182",
       true,
       true,
       "<CNPJ>11222333000182</CNPJ>",
       {"TAG: ID:#1/CNPJ(CNPJ) - Conteúdo inválido."}},
      {"empty and optional: nothing", "", false, true, "", {}},
      {"empty and mandatory without filling", "", true, false, "<CNPJ/>", {}},
      {"empty and mandatory with filling: zeros",
       "",
       true,
       true,
       "<CNPJ>00000000000000</CNPJ>",
       {"TAG: ID:#1/CNPJ(CNPJ) - Conteúdo inválido."}},
      {"twelve digits without filling",
       "112223330001",
       true,
       false,
       "<CNPJ>112223330001</CNPJ>",
       {"TAG: ID:#1/CNPJ(CNPJ) - Conteúdo inválido.", "TAG: ID:#1-#2/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido."}},
  };
  for (const auto& c : cases) {
    TGerador g;
    g.wCampoCNPJCPF("#1", "#2", c.number, c.mandatory, c.fill);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.why;
    // Comparing whole vectors also catches alerts that nobody expected.
    EXPECT_EQ(g.ListaDeAlertas, c.alerts) << c.why;
  }
}

TEST(Generator, CnpjOfAParty) {
  TGerador g;
  g.wCampoCNPJ("#1", "11.222.333/0001-81", kCountryBrazil, true);
  g.wCampoCPF("#2", "12345678909", kCountryBrazil, true);
  // Country 600 is not Brazil, so the number is neither checked nor written: an empty CNPJ element
  // takes its place and no alert is given for "123".
  g.wCampoCNPJ("#3", "123", 600, true);
  EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF><CNPJ/>");
  EXPECT_TRUE(g.ListaDeAlertas.empty());

  g.wCampoCNPJ("#4", "", kCountryBrazil, false);
  // The list was empty just before, so both alerts come from this one call.
  EXPECT_EQ(g.ListaDeAlertas.size(), 2u) << "an empty Brazilian number is both not digits and not a CNPJ";
}

TEST(Generator, ListsAlertPastTheirLimitAndWriteEverything) {
  const std::vector<int> three{1, 2, 3};
  TGerador g;
  // The limit is 2 and there are three items. The limit only causes an alert, one for the whole
  // list, and no item is lost. The callback writes the inside of an item; wLista opens and closes
  // the group around it.
  g.wLista({"item", "#7", 2, "Itens"}, three, [&](int i) { g.wCampo(tcInt, "#8", "n", 1, 1, 1, i); });
  EXPECT_EQ(g.ArquivoFormatoXML, "<item><n>1</n></item><item><n>2</n></item><item><n>3</n></item>");
  EXPECT_EQ(OnlyAlert(g), "TAG: ID:#7/item(Itens) - Número de ocorrências maior que o máximo permitido - Máximo 2.");

  TGerador within;
  within.wLista({"item", "#7", 3}, three, [](int) {});
  // A limit of 0 means none, so a count of 1000 passes. CheckLimit needs just the number and
  // writes no XML.
  within.CheckLimit({"obs", "#9", 0}, 1000);
  EXPECT_TRUE(within.ListaDeAlertas.empty()) << "at the limit, and with no limit";
}

TEST(Generator, AttributesAreEscapedAndReadBack) {
  // The result has no angle brackets, because wGrupo adds them; the end tag needs the bare name
  // only. Escaping the quote matters most here, as it would otherwise end the attribute early.
  const std::string tag = XmlTag("obs", {{"xCampo", R"(a"b<c&)"}, {"n", "1"}});
  EXPECT_EQ(tag, R"(obs xCampo="a&quot;b&lt;c&amp;" n="1")");
  TGerador g;
  g.wGrupo(tag);
  g.wGrupo("/obs");
  // Reading the written text must give the original value, so escaping and unescaping have to
  // match.
  EXPECT_EQ(XmlElement::Document(g.ArquivoFormatoXML).Child("obs").Attribute("xCampo"), R"(a"b<c&)");
}

TEST(Generator, ClearKeepsTheSettings) {
  TGerador g;
  g.Opcoes.IdentarXML = true;
  g.wGrupo("a");
  g.wAlerta("", "", "", "m");
  // Group a is still open at this point. Clear must reset the indentation along with the text and
  // alerts, while the line break after <b> shows that IdentarXML is still on.
  g.Clear();
  g.wGrupo("b");
  EXPECT_EQ(g.ArquivoFormatoXML, "<b>\r\n") << "no indentation left over from the open group";
  EXPECT_TRUE(g.ListaDeAlertas.empty());
}

TEST(Generator, SavesLinesInTheHostsCodePage) {
  const test::TempDir dir;
  TGerador g;
  // The text mixes both kinds of line break and ends without one. In the file each line ends in
  // \r\n, the last included.
  g.wTexto("<a>Á</a>\n<b>ç</b>\r\n<c/>");
  EXPECT_TRUE(g.SalvarArquivo(dir.File("a.xml")));
  // Compared as bytes, since the encoding is the point: Á and ç are one byte each, C1 and E7,
  // where UTF-8 would take two.
  EXPECT_EQ(test::ReadBytes(dir.File("a.xml")), "<a>\xC1</a>\r\n<b>\xE7</b>\r\n<c/>\r\n");
}

}  // namespace
}  // namespace tarvo
