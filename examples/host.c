/*
 * A host, as a carrier's program would be: it loads the library, finds the functions by name and
 * - issues a CT-e, queries it, writes its DACTE as PDF, sends a correction letter and cancels it;
 * - issues a CT-e OS, writes its DACTE and cancels it;
 * - voids a range of CT-e numbers;
 * - issues an MDF-e that carries the CT-e, reads the outcome, queries it, lists the manifests not closed, writes its
 *   DAMDFE as PDF and closes it;
 * - issues a second MDF-e and cancels it.
 *
 *   tarvo_example_host LIBRARY SERIAL CNPJ OUTPUT_FOLDER [DATE_TIME]
 *
 * LIBRARY is the library's file (on Windows "Tarvo.DFe.dll" finds the one beside the program), SERIAL the serial
 * number of the issuer's certificate in the certificate store and CNPJ the issuer's CNPJ. DATE_TIME, as
 * "dd/mm/yyyy hh:nn:ss", is the documents' emission time (default: now): with it and the fixed numeric codes below,
 * the unsigned documents come out the same bytes at every run.
 *
 * Into OUTPUT_FOLDER go the unsigned XMLs as written before sending (cte.xml, mdfe.xml), the authorised XMLs
 * (cte-autorizado.xml, cte-os-autorizado.xml, mdfe-autorizado.xml, mdfe-2-autorizado.xml) and the PDFs, each named
 * by its access key (KEY-cte.pdf, KEY-mdfe.pdf). The program ends with 0 when every call answered as expected.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "tarvo_dfe.h"

#ifdef _WIN32
#include <windows.h>
#define OPEN_LIBRARY(path) ((void*)LoadLibraryA(path))
#define FIND(library, name) ((void*)GetProcAddress((HMODULE)(library), name))
#else
#include <dlfcn.h>
#define OPEN_LIBRARY(path) dlopen(path, RTLD_NOW | RTLD_LOCAL)
#define FIND(library, name) dlsym(library, name)
#endif

static void* library;

/* Finds a function by name, or ends the program. */
static void* Find(const char* name) {
  void* function = FIND(library, name);
  if (!function) {
    fprintf(stderr, "%s not found in the library\n", name);
    exit(2);
  }
  return function;
}

#define CALL(type, name, ...) (((type)Find(#name))(__VA_ARGS__))

/* The functions' forms, by their arguments (T text, I 32-bit integer, C currency, D double, B boolean). */
typedef tarvo_text(TARVO_CALL* NoArguments)(void);
typedef tarvo_text(TARVO_CALL* OneText)(const char*);
typedef tarvo_text(TARVO_CALL* TwoTexts)(const char*, const char*);
typedef tarvo_text(TARVO_CALL* ThreeTexts)(const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* FourTexts)(const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* OneInteger)(int32_t);
typedef tarvo_text(TARVO_CALL* IntegerText)(int32_t, const char*);
typedef tarvo_text(TARVO_CALL* TwoCurrencies)(tarvo_currency, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TextCurrency)(const char*, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TwoTextsCurrency)(const char*, const char*, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TextDouble)(const char*, double);
typedef tarvo_text(TARVO_CALL* CTeInit)(const char*, const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* CTeIde)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t, const char*, const char*, const char*, const char*, const char*,
                                       const char*, const char*, const char*, const char*, const char*, const char*,
                                       const char*, const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* Party13)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* Party12)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, const char*, const char*, const char*, const char*,
                                        int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* CTeImp)(const char*, const char*, tarvo_currency, tarvo_currency, tarvo_currency,
                                       tarvo_currency, tarvo_currency, tarvo_currency);
typedef tarvo_text(TARVO_CALL* CTePdf)(const char*, const char*, tarvo_bool);
typedef tarvo_text(TARVO_CALL* Correction)(const char*, const char*, const char*, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* CorrectionItem)(const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* Voiding)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*);
typedef tarvo_text(TARVO_CALL* CTeCancel)(const char*, const char*, const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* MDFeInit)(const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* MDFeIde)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, const char*, const char*, const char*, int32_t,
                                        int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* MDFeEmit)(const char*, const char*, const char*, const char*, const char*, const char*,
                                         const char*, const char*, const char*, const char*, const char*, const char*,
                                         int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* Vehicle)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* Totals)(int32_t, int32_t, int32_t, int32_t, int32_t, const char*, tarvo_currency,
                                       tarvo_currency);
typedef tarvo_text(TARVO_CALL* Closing)(const char*, const char*, const char*, int32_t, int32_t);
typedef const char*(TARVO_CALL* AnsiOneText)(const char*);

static const char* output;
static char now[32];
static int failures;

/* The result as UTF-8, in a buffer of the host's own (the library's text lives only until its next call). */
static char* Copy(tarvo_text text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  char* out = malloc(length * 3 + 1);
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    unsigned long c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out[n++] = (char)c;
    } else if (c < 0x800) {
      out[n++] = (char)(0xC0 | (c >> 6));
      out[n++] = (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out[n++] = (char)(0xE0 | (c >> 12));
      out[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      out[n++] = (char)(0x80 | (c & 0x3F));
    } else {
      out[n++] = (char)(0xF0 | (c >> 18));
      out[n++] = (char)(0x80 | ((c >> 12) & 0x3F));
      out[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      out[n++] = (char)(0x80 | (c & 0x3F));
    }
  }
  out[n] = 0;
  return out;
}

/* Shows a filling call's answer; anything but "OK" or "Ok" ends the program. */
static void Expect(const char* what, tarvo_text result) {
  char* text = Copy(result);
  if (strcmp(text, "OK") != 0 && strcmp(text, "Ok") != 0) {
    fprintf(stderr, "%s: %s\n", what, text);
    exit(1);
  }
  free(text);
}

/* Shows an operation's answer (its start) and counts it as a failure unless `good`. */
static void Report(const char* what, const char* text, int good) {
  printf("%s%s: %.100s%s\n", good ? "" : "FAILED ", what, text, strlen(text) > 100 ? "..." : "");
  if (!good) ++failures;
}

/* The n-th field (0-based) of a "|" list, in a buffer of its own; the rest of the text for the last one. */
static char* Field(const char* text, int n, int last) {
  while (n-- > 0 && text) {
    text = strchr(text, '|');
    if (text) ++text;
  }
  if (!text) return calloc(1, 1);
  size_t length = last ? strlen(text) : strcspn(text, "|");
  char* out = malloc(length + 1);
  memcpy(out, text, length);
  out[length] = 0;
  return out;
}

/* A status from the authority: 100 authorised, 135 event registered, 102 range voided. */
static int Status(const char* result) { return atoi(result); }

static int EndsWith(const char* text, const char* end) {
  size_t length = strlen(text), n = strlen(end);
  return length >= n && strcmp(text + length - n, end) == 0;
}

/* Writes OUTPUT_FOLDER/name. */
static void Save(const char* name, const char* text) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", output, name);
  FILE* file = fopen(path, "wb");
  if (!file || fwrite(text, 1, strlen(text), file) != strlen(text) || fclose(file) != 0) {
    fprintf(stderr, "cannot write %s\n", path);
    exit(1);
  }
  printf("  written: %s\n", path);
}

/* Writes the DACTE of a CT-e XML into the output folder, as KEY-cte.pdf. */
static void PrintCTe(const char* xml) {
  char folder[4096];
  snprintf(folder, sizeof folder, "%s/", output);
  char* printed = Copy(CALL(CTePdf, CTe_ImprimirPdf, xml, folder, 0));
  Report("CTe_ImprimirPdf", printed, strcmp(printed, "OK") == 0);
  free(printed);
}

/* The issuer of every CT-e below. */
static void FillIssuer(const char* cnpj) {
  Expect("CTe_Emit",
         CALL(Party13, CTe_Emit, "3 \x96 Regime Normal", cnpj, "111111111111", "TRANSPORTADORA DE TESTE", "",
              "RUA DAS FLORES", "100", "", "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000));
}

/* A CT-e from Sao Paulo to Rio de Janeiro, with its correction letter and cancellation. Returns its access key. */
static char* IssueCTe(const char* serial, const char* cnpj) {
  /* Homologation (2) in Sao Paulo. */
  Expect("CTe_Init", CALL(CTeInit, CTe_Init, serial, "SP", "", "4.00", 2));
  Expect("CTe_NovoCTe", CALL(NoArguments, CTe_NovoCTe));
  Expect("CTe_Ide", CALL(CTeIde, CTe_Ide, 35, 12345678, 5353, 1, 1, 3550308, 3550308, 3304557, 2, 57,
                         "PRESTACAO DE SERVICO", "fpPago", now, "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP",
                         "mdRodoviario", "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal"));
  Expect("CTe_Toma03", CALL(OneText, CTe_Toma03, "tmRemetente"));
  FillIssuer(cnpj);
  Expect("CTe_Remet", CALL(Party12, CTe_Remet, cnpj, "111111111111", "REMETENTE DE TESTE", "", "RUA DOS PINHEIROS",
                           "200", "", "PINHEIROS", "SAO PAULO", "SP", "BRASIL", "", 3550308, 5422000, 1058));
  Expect("CTe_Dest", CALL(Party12, CTe_Dest, "DESTINATARIO DE TESTE", "AVENIDA ATLANTICA", "300", "", "COPACABANA",
                          "RIO DE JANEIRO", "RJ", "BRASIL", cnpj, "", "", "", 3304557, 1058, 22021001));
  Expect("CTe_vPrest", CALL(TwoCurrencies, CTe_vPrest, 1500000, 1500000));
  Expect("CTe_vPrestComp", CALL(TextCurrency, CTe_vPrestComp, "FRETE PESO", 1500000));
  Expect("CTe_Imp", CALL(CTeImp, CTe_Imp, "", "cst00", 1500000, 120000, 180000, 0, 0, 0));
  Expect("CTe_infCarga", CALL(TwoTextsCurrency, CTe_infCarga, "ELETRONICOS", "", 10000000));
  Expect("CTe_infCargaInfQ", CALL(TwoTextsCurrency, CTe_infCargaInfQ, "uKG", "PESO BRUTO", 1200000));
  Expect("CTe_InfNFe", CALL(TwoTexts, CTe_InfNFe, "35250111222333000181550010000000011000000010", ""));
  Expect("CTe_Rodo", CALL(FourTexts, CTe_Rodo, "12345678", "", "ltNao", ""));
  /* Texts go in the host's code page (1252 here). A field's text loses its accents in the document, but the name
   * of an observation keeps them: the DACTE printed from the UTF-8 XML below must show "Observação". */
  Expect("CTe_ObsCont", CALL(TwoTexts, CTe_ObsCont, "Observa\xE7\xE3o", "CARGA FRAGIL"));

  /* The document as written before signing: "OK|OK|OK|OK|OK|" and the XML. */
  char* generated = Copy(CALL(NoArguments, CTe_GetXML));
  char* unsigned_xml = Field(generated, 5, 1);
  Report("CTe_GetXML", generated, strncmp(generated, "OK|", 3) == 0);
  Save("cte.xml", unsigned_xml);

  /* The send prints the DACTE as the printer is set: a preview, until a PDF export turns it off. */
  char* sent = Copy(CALL(OneInteger, CTe_Enviar, 1));
  Report("CTe_Enviar", sent, Status(sent) == 100);
  if (Status(sent) != 100) exit(1);
  char* key = Field(sent, 4, 0);
  char* xml = Field(sent, 5, 1);
  char* protocol = Field(sent, 2, 0);
  Save("cte-autorizado.xml", xml);

  char* query = Copy(CALL(OneText, CTe_Consultar, key));
  Report("CTe_Consultar", query, Status(query) == 100);

  PrintCTe(xml);

  Expect("CTe_CrtCorrecao", CALL(Correction, CTe_CrtCorrecao, key, cnpj, now, 1, 2));
  Expect("CTe_CrtCorrecaoItem",
         CALL(CorrectionItem, CTe_CrtCorrecaoItem, "compl", "xObs", "OBSERVACAO CORRIGIDA PELO REMETENTE", 0));
  char* corrected = Copy(CALL(NoArguments, CTe_CrtCorrecaoEnviar));
  Report("CTe_CrtCorrecaoEnviar", corrected, Status(corrected) == 135);

  char* cancelled =
      Copy(CALL(CTeCancel, CTe_Cancelar, "SERVICO NAO PRESTADO PELO TRANSPORTADOR", key, protocol, cnpj, "SP", ""));
  Report("CTe_Cancelar", cancelled, Status(cancelled) == 135);

  free(generated);
  free(unsigned_xml);
  free(sent);
  free(xml);
  free(protocol);
  free(query);
  free(corrected);
  free(cancelled);
  return key;
}

/* A CT-e OS: passengers carried on a charter. A fresh CTe_Init starts the next document. */
static void IssueCTeOS(const char* serial, const char* cnpj) {
  Expect("CTe_Init", CALL(CTeInit, CTe_Init, serial, "SP", "", "4.00", 2));
  Expect("CTe_Ide",
         CALL(CTeIde, CTe_Ide, 35, 87654321, 5357, 1, 2, 3550308, 3550308, 3304557, 2, 67, "TRANSPORTE DE PASSAGEIROS",
              "fpPago", now, "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario", "SAO PAULO", "SP",
              "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsTranspPessoas"));
  FillIssuer(cnpj);
  Expect("CTe_Toma04", CALL(Party13, CTe_Toma04, "", cnpj, "CONTRATANTE DE TESTE", "", "", "RUA DO CONTRATO", "400", "",
                            "CENTRO", "SAO PAULO", "SP", "BRASIL", "", 3550308, 1058, 1001000));
  Expect("CTe_vPrest", CALL(TwoCurrencies, CTe_vPrest, 2500000, 2500000));
  Expect("CTe_Imp", CALL(CTeImp, CTe_Imp, "", "cst00", 2500000, 120000, 300000, 0, 0, 0));
  Expect("CTe_infServico", CALL(TextDouble, CTe_infServico, "FRETAMENTO DE ONIBUS", 40));
  Expect("CTe_rodoOS", CALL(TwoTexts, CTe_rodoOS, "123456789012", ""));
  Expect("CTe_veicOS", CALL(ThreeTexts, CTe_veicOS, "ABC1D23", "12345678901", "SP"));
  Expect("CTe_infFretamento", CALL(TwoTexts, CTe_infFretamento, "tfEventual", now));
  char* sent = Copy(CALL(OneInteger, CTe_Enviar, 2));
  Report("CTe_Enviar (CT-e OS)", sent, Status(sent) == 100);
  if (Status(sent) == 100) {
    char* key = Field(sent, 4, 0);
    char* xml = Field(sent, 5, 1);
    char* protocol = Field(sent, 2, 0);
    Save("cte-os-autorizado.xml", xml);
    PrintCTe(xml);
    char* cancelled =
        Copy(CALL(CTeCancel, CTe_Cancelar, "VIAGEM DESMARCADA PELO CONTRATANTE", key, protocol, cnpj, "SP", ""));
    Report("CTe_Cancelar (CT-e OS)", cancelled, Status(cancelled) == 135);
    free(key);
    free(xml);
    free(protocol);
    free(cancelled);
  }
  free(sent);
}

/* Numbers 10 to 20 of series 1 were never used. The host judges by the status, the second field. */
static void VoidRange(const char* cnpj) {
  char* voided = Copy(CALL(Voiding, CTe_InutilizarNumeracao, cnpj, "25", "1", "57", "10", "20",
                           "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  char* status = Field(voided, 1, 0);
  Report("CTe_InutilizarNumeracao", voided, strncmp(voided, "OK|", 3) == 0 && Status(status) == 102);
  free(status);
  free(voided);
}

/* A road manifest from Sao Paulo to Rio de Janeiro carrying the CT-e `cte_key`, number `number`. After a send that
 * reports success, returns "KEY|PROTOCOL" and leaves the processed XML in `processed`; else returns null. */
static char* IssueManifest(const char* serial, const char* cnpj, const char* cte_key, int number,
                           const char* unsigned_name, const char* processed_name, char** processed) {
  Expect("MDFe_Init", CALL(MDFeInit, MDFe_Init, serial, "SP", "", 2));
  Expect("MDFe_Ide", CALL(MDFeIde, MDFe_Ide, "taHomologacao", "teTransportadora", "58", "moRodoviario", now, "",
                          "peAplicativoContribuinte", "HOST 1.0", "SP", "RJ", "", 35, 1, number, 24681350 + number));
  Expect("MDFe_infMunCarrega", CALL(IntegerText, MDFe_infMunCarrega, 3550308, "SAO PAULO"));
  Expect("MDFe_Emit", CALL(MDFeEmit, MDFe_Emit, cnpj, "111111111111", "TRANSPORTADORA DE TESTE", "", "RUA DAS FLORES",
                           "100", "", "CENTRO", "SAO PAULO", "SP", "1133334444", "", 3550308, 1001000));
  Expect("MDFe_veicTracao",
         CALL(Vehicle, MDFe_veicTracao, "", "ABC1D23", "", "trCavaloMecanico", "tcFechada", "SP", 8000, 0, 0));
  Expect("MDFe_condutor", CALL(TwoTexts, MDFe_condutor, "JOSE DA SILVA", "12345678909"));
  Expect("MDFe_infMunDescarga", CALL(IntegerText, MDFe_infMunDescarga, 3304557, "RIO DE JANEIRO"));
  Expect("MDFe_infCTe", CALL(ThreeTexts, MDFe_infCTe, cte_key, "", ""));
  Expect("MDFe_tot", CALL(Totals, MDFe_tot, 1, 0, 0, 0, 0, "uKG", 100000000, 1200000));

  /* Success of the writing is the empty result. */
  char* generated = Copy(CALL(NoArguments, MDFe_Gerar));
  Report("MDFe_Gerar", generated[0] ? generated : "(empty: written)", generated[0] == 0);
  char* written = Copy(CALL(NoArguments, MDFe_RetornarXML));
  Report("MDFe_RetornarXML", written, strncmp(written, "<", 1) == 0);
  if (unsigned_name) Save(unsigned_name, written);

  /* "OK" whatever the authority said: the outcome is read afterwards. */
  char* sent = Copy(CALL(NoArguments, MDFe_Enviar));
  Report("MDFe_Enviar", sent, strcmp(sent, "OK") == 0);
  char* outcome = Copy(CALL(NoArguments, MDFe_DadosRetorno));
  Report("MDFe_DadosRetorno", outcome, Status(outcome) == 100);
  char* result = NULL;
  if (Status(outcome) == 100) {
    *processed = Copy(CALL(NoArguments, MDFe_RetornarXML));
    Save(processed_name, *processed);
    char* key = Field(outcome, 4, 0);
    char* protocol = Field(outcome, 2, 0);
    result = malloc(strlen(key) + strlen(protocol) + 2);
    sprintf(result, "%s|%s", key, protocol);
    free(key);
    free(protocol);
  }
  free(generated);
  free(written);
  free(sent);
  free(outcome);
  return result;
}

/* The first manifest: issued, queried, listed among those not closed, printed and closed. The second: cancelled. */
static void IssueManifests(const char* serial, const char* cnpj, const char* cte_key) {
  char* processed = NULL;
  char* issued = IssueManifest(serial, cnpj, cte_key, 1, "mdfe.xml", "mdfe-autorizado.xml", &processed);
  if (issued) {
    char* key = Field(issued, 0, 0);
    char* protocol = Field(issued, 1, 0);
    /* Without a key the query asks about the loaded manifest, which stays loaded. */
    char* query = Copy(CALL(OneText, MDFe_Consulta, ""));
    char* status = Field(query, 5, 0);
    Report("MDFe_Consulta", query, EndsWith(query, "|OK") && Status(status) == 100);
    /* An 8-bit text in the host's code page, never null. */
    const char* open = CALL(AnsiOneText, MDFe_NaoEncerrados, cnpj);
    Report("MDFe_NaoEncerrados", open, strstr(open, key) != NULL);
    char folder[4096];
    snprintf(folder, sizeof folder, "%s/", output);
    char* printed = Copy(CALL(TwoTexts, MDFe_ImprimirPdf, folder, processed));
    Report("MDFe_ImprimirPdf", printed, strcmp(printed, "OK") == 0);
    /* Closed where it was unloaded: Rio de Janeiro (state 33). */
    char* closed = Copy(CALL(Closing, MDFe_Encerramento, key, cnpj, protocol, 33, 3304557));
    Report("MDFe_Encerramento", closed, Status(closed) == 135);
    free(key);
    free(protocol);
    free(query);
    free(status);
    free(printed);
    free(closed);
    free(processed);
    free(issued);
  }

  issued = IssueManifest(serial, cnpj, cte_key, 2, NULL, "mdfe-2-autorizado.xml", &processed);
  if (issued) {
    char* key = Field(issued, 0, 0);
    char* protocol = Field(issued, 1, 0);
    char* cancelled = Copy(CALL(FourTexts, MDFe_Cancelar, "VIAGEM CANCELADA PELO CONTRATANTE", key, protocol, cnpj));
    Report("MDFe_Cancelar", cancelled, Status(cancelled) == 135);
    free(key);
    free(protocol);
    free(cancelled);
    free(processed);
    free(issued);
  }
}

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    fprintf(stderr, "usage: %s LIBRARY SERIAL CNPJ OUTPUT_FOLDER [DATE_TIME]\n", argv[0]);
    return 2;
  }
  const char* serial = argv[2];
  const char* cnpj = argv[3];
  output = argv[4];
  library = OPEN_LIBRARY(argv[1]);
  if (!library) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 2;
  }

  /* Dates in the user's regional form, which is dd/mm/yyyy in Brazil. */
  if (argc == 6) {
    snprintf(now, sizeof now, "%s", argv[5]);
  } else {
    time_t seconds = time(NULL);
    strftime(now, sizeof now, "%d/%m/%Y %H:%M:%S", localtime(&seconds));
  }

  char* cte_key = IssueCTe(serial, cnpj);
  IssueCTeOS(serial, cnpj);
  VoidRange(cnpj);
  IssueManifests(serial, cnpj, cte_key);
  free(cte_key);
  printf("%s\n", failures == 0 ? "every call answered as expected" : "some calls FAILED");
  fflush(stdout);
  return failures == 0 ? 0 : 1;
}
