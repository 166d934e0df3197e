/*
 * A host, as a carrier's program would be: it loads the library, finds the functions by name and issues a CT-e,
 * queries it, prints its DACTE to a PDF, sends a correction letter and cancels it.
 *
 *   tarvo_example_host LIBRARY SERIAL CNPJ OUTPUT_FOLDER
 *
 * SERIAL is the serial number of the issuer's certificate in the certificate store and CNPJ the issuer's CNPJ.
 * The authorised XML goes to OUTPUT_FOLDER/cte-autorizado.xml and the DACTE PDF into OUTPUT_FOLDER.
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

typedef tarvo_text(TARVO_CALL* NoArguments)(void);
typedef tarvo_text(TARVO_CALL* Init)(const char*, const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* Ide)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                    int32_t, const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* OneText)(const char*);
typedef tarvo_text(TARVO_CALL* Emit)(const char*, const char*, const char*, const char*, const char*, const char*,
                                     const char*, const char*, const char*, const char*, const char*, const char*,
                                     const char*, int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* Remet)(const char*, const char*, const char*, const char*, const char*, const char*,
                                      const char*, const char*, const char*, const char*, const char*, const char*,
                                      int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* Dest)(const char*, const char*, const char*, const char*, const char*, const char*,
                                     const char*, const char*, const char*, const char*, const char*, const char*,
                                     int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* TwoCurrencies)(tarvo_currency, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TextCurrency)(const char*, tarvo_currency);
typedef tarvo_text(TARVO_CALL* Imp)(const char*, const char*, tarvo_currency, tarvo_currency, tarvo_currency,
                                    tarvo_currency, tarvo_currency, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TwoTextsCurrency)(const char*, const char*, tarvo_currency);
typedef tarvo_text(TARVO_CALL* TwoTexts)(const char*, const char*);
typedef tarvo_text(TARVO_CALL* FourTexts)(const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* OneInteger)(int32_t);
typedef tarvo_text(TARVO_CALL* Pdf)(const char*, const char*, tarvo_bool);
typedef tarvo_text(TARVO_CALL* Correction)(const char*, const char*, const char*, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* CorrectionItem)(const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* Toma04)(const char*, const char*, const char*, const char*, const char*, const char*,
                                       const char*, const char*, const char*, const char*, const char*, const char*,
                                       const char*, int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* TextDouble)(const char*, double);
typedef tarvo_text(TARVO_CALL* ThreeTexts)(const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* Voiding)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*);
typedef tarvo_text(TARVO_CALL* Cancel)(const char*, const char*, const char*, const char*, const char*, const char*);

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

/* A status from the authority: 100 authorised, 135 event registered. */
static int Status(const char* result) { return atoi(result); }

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s LIBRARY SERIAL CNPJ OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const char* serial = argv[2];
  const char* cnpj = argv[3];
  const char* output = argv[4];
  library = OPEN_LIBRARY(argv[1]);
  if (!library) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 2;
  }

  /* Dates in the user's regional form, which is dd/mm/yyyy in Brazil. */
  char now[32];
  time_t seconds = time(NULL);
  strftime(now, sizeof now, "%d/%m/%Y %H:%M:%S", localtime(&seconds));

  /* Homologation (2) in Sao Paulo. */
  Expect("CTe_Init", CALL(Init, CTe_Init, serial, "SP", "", "4.00", 2));
  Expect("CTe_NovoCTe", CALL(NoArguments, CTe_NovoCTe));
  Expect("CTe_Ide", CALL(Ide, CTe_Ide, 35, 12345678, 5353, 1, 1, 3550308, 3550308, 3304557, 2, 57,
                         "PRESTACAO DE SERVICO", "fpPago", now, "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP",
                         "mdRodoviario", "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal"));
  Expect("CTe_Toma03", CALL(OneText, CTe_Toma03, "tmRemetente"));
  Expect("CTe_Emit",
         CALL(Emit, CTe_Emit, "3 \x96 Regime Normal", cnpj, "111111111111", "TRANSPORTADORA DE TESTE", "",
              "RUA DAS FLORES", "100", "", "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000));
  Expect("CTe_Remet", CALL(Remet, CTe_Remet, cnpj, "111111111111", "REMETENTE DE TESTE", "", "RUA DOS PINHEIROS", "200",
                           "", "PINHEIROS", "SAO PAULO", "SP", "BRASIL", "", 3550308, 5422000, 1058));
  Expect("CTe_Dest", CALL(Dest, CTe_Dest, "DESTINATARIO DE TESTE", "AVENIDA ATLANTICA", "300", "", "COPACABANA",
                          "RIO DE JANEIRO", "RJ", "BRASIL", cnpj, "", "", "", 3304557, 1058, 22021001));
  Expect("CTe_vPrest", CALL(TwoCurrencies, CTe_vPrest, 1500000, 1500000));
  Expect("CTe_vPrestComp", CALL(TextCurrency, CTe_vPrestComp, "FRETE PESO", 1500000));
  Expect("CTe_Imp", CALL(Imp, CTe_Imp, "", "cst00", 1500000, 120000, 180000, 0, 0, 0));
  Expect("CTe_infCarga", CALL(TwoTextsCurrency, CTe_infCarga, "ELETRONICOS", "", 10000000));
  Expect("CTe_infCargaInfQ", CALL(TwoTextsCurrency, CTe_infCargaInfQ, "uKG", "PESO BRUTO", 1200000));
  Expect("CTe_InfNFe", CALL(TwoTexts, CTe_InfNFe, "35250111222333000181550010000000011000000010", ""));
  Expect("CTe_Rodo", CALL(FourTexts, CTe_Rodo, "12345678", "", "ltNao", ""));

  char* sent = Copy(CALL(OneInteger, CTe_Enviar, 1));
  printf("CTe_Enviar: %.80s...\n", sent);
  if (Status(sent) != 100) {
    fprintf(stderr, "the CT-e was not authorised: %s\n", sent);
    return 1;
  }
  char* key = Field(sent, 4, 0);
  char* xml = Field(sent, 5, 1);
  char path[4096];
  snprintf(path, sizeof path, "%s/cte-autorizado.xml", output);
  FILE* file = fopen(path, "wb");
  if (!file || fwrite(xml, 1, strlen(xml), file) != strlen(xml) || fclose(file) != 0) {
    fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  printf("authorised XML: %s\n", path);

  char* query = Copy(CALL(OneText, CTe_Consultar, key));
  printf("CTe_Consultar: %.120s\n", query);

  snprintf(path, sizeof path, "%s/", output);
  char* printed = Copy(CALL(Pdf, CTe_ImprimirPdf, xml, path, 0));
  printf("CTe_ImprimirPdf: %s\nDACTE PDF: %s/%s-cte.pdf\n", printed, output, key);

  Expect("CTe_CrtCorrecao", CALL(Correction, CTe_CrtCorrecao, key, cnpj, now, 1, 2));
  Expect("CTe_CrtCorrecaoItem",
         CALL(CorrectionItem, CTe_CrtCorrecaoItem, "compl", "xObs", "OBSERVACAO CORRIGIDA PELO REMETENTE", 0));
  char* corrected = Copy(CALL(NoArguments, CTe_CrtCorrecaoEnviar));
  printf("CTe_CrtCorrecaoEnviar: %.120s\n", corrected);

  char* protocol = Field(sent, 2, 0);
  char* cancelled =
      Copy(CALL(Cancel, CTe_Cancelar, "SERVICO NAO PRESTADO PELO TRANSPORTADOR", key, protocol, cnpj, "SP", ""));
  printf("CTe_Cancelar: %.120s\n", cancelled);
  int failures = (Status(query) != 100) + (Status(corrected) != 135) + (Status(cancelled) != 135);

  /* A CT-e OS: passengers carried on a charter. A fresh CTe_Init starts the next document. */
  Expect("CTe_Init", CALL(Init, CTe_Init, serial, "SP", "", "4.00", 2));
  Expect("CTe_Ide",
         CALL(Ide, CTe_Ide, 35, 87654321, 5357, 1, 2, 3550308, 3550308, 3304557, 2, 67, "TRANSPORTE DE PASSAGEIROS",
              "fpPago", now, "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario", "SAO PAULO", "SP",
              "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsTranspPessoas"));
  Expect("CTe_Emit",
         CALL(Emit, CTe_Emit, "3 \x96 Regime Normal", cnpj, "111111111111", "TRANSPORTADORA DE TESTE", "",
              "RUA DAS FLORES", "100", "", "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000));
  Expect("CTe_Toma04", CALL(Toma04, CTe_Toma04, "", cnpj, "CONTRATANTE DE TESTE", "", "", "RUA DO CONTRATO", "400", "",
                            "CENTRO", "SAO PAULO", "SP", "BRASIL", "", 3550308, 1058, 1001000));
  Expect("CTe_vPrest", CALL(TwoCurrencies, CTe_vPrest, 2500000, 2500000));
  Expect("CTe_Imp", CALL(Imp, CTe_Imp, "", "cst00", 2500000, 120000, 300000, 0, 0, 0));
  Expect("CTe_infServico", CALL(TextDouble, CTe_infServico, "FRETAMENTO DE ONIBUS", 40));
  Expect("CTe_rodoOS", CALL(TwoTexts, CTe_rodoOS, "123456789012", ""));
  Expect("CTe_veicOS", CALL(ThreeTexts, CTe_veicOS, "ABC1D23", "12345678901", "SP"));
  Expect("CTe_infFretamento", CALL(TwoTexts, CTe_infFretamento, "tfEventual", now));
  char* sent_os = Copy(CALL(OneInteger, CTe_Enviar, 2));
  printf("CTe_Enviar (CT-e OS): %.80s...\n", sent_os);
  if (Status(sent_os) == 100) {
    char* key_os = Field(sent_os, 4, 0);
    char* xml_os = Field(sent_os, 5, 1);
    char* printed_os = Copy(CALL(Pdf, CTe_ImprimirPdf, xml_os, path, 0));
    printf("CTe_ImprimirPdf: %s\nDACTE OS PDF: %s/%s-cte.pdf\n", printed_os, output, key_os);
    char* cancelled_os = Copy(
        CALL(Cancel, CTe_Cancelar, "VIAGEM DESMARCADA PELO CONTRATANTE", key_os, Field(sent_os, 2, 0), cnpj, "SP", ""));
    printf("CTe_Cancelar (CT-e OS): %.120s\n", cancelled_os);
    failures += Status(cancelled_os) != 135;
  } else {
    ++failures;
  }

  /* Numbers 10 to 20 of series 1 were never used. The host judges by the status, the second field. */
  char* voided = Copy(CALL(Voiding, CTe_InutilizarNumeracao, cnpj, "25", "1", "57", "10", "20",
                           "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  printf("CTe_InutilizarNumeracao: %.120s\n", voided);
  return failures == 0 ? 0 : 1;
}
