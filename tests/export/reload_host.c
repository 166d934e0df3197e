/*
 * A host that loads the library for each job and unloads it afterwards, again and again:
 *
 *   tarvo_reload_host LIBRARY ROUNDS [SERIAL CNPJ]
 *
 * Each round loads the library, calls it before and out of order and with texts it cannot read (each such call must
 * answer its message, and the next one work), initialises both families, fills and writes a CT-e and an MDF-e, and
 * unloads it. With the serial number of the issuer's certificate and its CNPJ, each round also queries a CT-e's
 * situation and the manifests not closed, so that the secure connections and the schemas are used and unloaded too.
 * Prints one line a round that failed, then "ROUNDS rounds, library unloaded: yes" (or "no", when the system kept
 * it loaded), and ends with 0 when every call answered as expected.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tarvo_dfe.h"

#ifdef _WIN32
#include <windows.h>
#define OPEN_LIBRARY(path) ((void*)LoadLibraryA(path))
#define FIND(library, name) ((void*)GetProcAddress((HMODULE)(library), name))
#define CLOSE_LIBRARY(library) (FreeLibrary((HMODULE)(library)) ? 0 : 1)
#else
#include <dlfcn.h>
#define OPEN_LIBRARY(path) dlopen(path, RTLD_NOW | RTLD_LOCAL)
#define FIND(library, name) dlsym(library, name)
#define CLOSE_LIBRARY(library) dlclose(library)
#endif

typedef tarvo_text(TARVO_CALL* NoArguments)(void);
typedef tarvo_text(TARVO_CALL* CTeInit)(const char*, const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* CTeIde)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t, const char*, const char*, const char*, const char*, const char*,
                                       const char*, const char*, const char*, const char*, const char*, const char*,
                                       const char*, const char*, const char*, const char*, const char*);
typedef tarvo_text(TARVO_CALL* MDFeInit)(const char*, const char*, const char*, int32_t);
typedef tarvo_text(TARVO_CALL* MDFeIde)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, const char*, const char*, const char*, int32_t,
                                        int32_t, int32_t, int32_t);
typedef tarvo_text(TARVO_CALL* IntegerText)(int32_t, const char*);
typedef tarvo_text(TARVO_CALL* OneInteger)(int32_t);
typedef tarvo_text(TARVO_CALL* OneText)(const char*);
typedef tarvo_text(TARVO_CALL* Voiding)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*);
typedef const char*(TARVO_CALL* AnsiOneText)(const char*);

static void* library;
static int failures;

static void* Find(const char* name) {
  void* function = FIND(library, name);
  if (!function) {
    fprintf(stderr, "%s not found in the library\n", name);
    exit(2);
  }
  return function;
}

#define CALL(type, name, ...) (((type)Find(#name))(__VA_ARGS__))

/* Whether a result text starts with `start`, which is ASCII; a null result is the empty text. */
static int StartsWith(tarvo_text text, const char* start) {
  for (size_t i = 0; start[i]; ++i) {
    if (!text || text[i] != (unsigned char)start[i]) return 0;
  }
  return 1;
}

static void Expect(int round, const char* what, int good) {
  if (good) return;
  printf("round %d: %s failed\n", round, what);
  ++failures;
}

/* Whether a result text is a message: neither empty nor "OK". */
static int Message(tarvo_text text) { return text && text[0] && !StartsWith(text, "OK"); }

/* Before any initialisation, a freshly loaded library answers every call with its message. */
static void BeforeInit(int round) {
  Expect(round, "CTe_NovoCTe before CTe_Init", Message(CALL(NoArguments, CTe_NovoCTe)));
  Expect(round, "CTe_Enviar before CTe_Init", Message(CALL(OneInteger, CTe_Enviar, 1)));
  Expect(round, "CTe_InutilizarNumeracao before CTe_Init",
         StartsWith(CALL(Voiding, CTe_InutilizarNumeracao, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "ER|"));
  Expect(round, "MDFe_Gerar before MDFe_Init", Message(CALL(NoArguments, MDFe_Gerar)));
  Expect(round, "MDFe_DadosRetorno before MDFe_Init",
         StartsWith(CALL(NoArguments, MDFe_DadosRetorno), "-1|Nenhum MDF-e ativo.||||"));
  const char* open = CALL(AnsiOneText, MDFe_NaoEncerrados, NULL);
  Expect(round, "MDFe_NaoEncerrados before MDFe_Init", open && open[0]);
}

/* Two queries over the network: a CT-e the authority does not know, and the issuer's manifests not closed. */
static void Queries(int round, const char* cnpj) {
  tarvo_text situation = CALL(OneText, CTe_Consultar, "35250111222333000181570010000000011123456787");
  Expect(round, "CTe_Consultar", situation && situation[0] >= '1' && situation[0] <= '9' && situation[3] == '|');
  const char* open = CALL(AnsiOneText, MDFe_NaoEncerrados, cnpj);
  Expect(round, "MDFe_NaoEncerrados", strstr(open, "<cStat>") != NULL);
}

static void Round(int round, const char* serial, const char* cnpj) {
  BeforeInit(round);
  Expect(round, "CTe_Init", StartsWith(CALL(CTeInit, CTe_Init, serial, "SP", "", "4.00", 2), "OK"));
  Expect(round, "CTe_Ide before CTe_NovoCTe",
         Message(CALL(CTeIde, CTe_Ide, 35, 12345678, round, 1, 1, 3550308, 3550308, 3304557, 2, 57, NULL, NULL, NULL,
                      NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)));
  Expect(round, "CTe_NovoCTe", StartsWith(CALL(NoArguments, CTe_NovoCTe), "OK"));
  Expect(round, "CTe_Ide with an impossible date",
         Message(CALL(CTeIde, CTe_Ide, 35, 12345678, round, 1, 1, 3550308, 3550308, 3304557, 2, 57, NULL, NULL,
                      "32/13/2025 25:61:00", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                      NULL)));
  Expect(round, "CTe_Ide",
         StartsWith(
             CALL(CTeIde, CTe_Ide, 35, 12345678, round, 1, 1, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO",
                  "fpPago", "06/01/2025 09:30:00", "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP",
                  "mdRodoviario", "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal"),
             "OK"));
  Expect(round, "CTe_GetXML", StartsWith(CALL(NoArguments, CTe_GetXML), "OK|OK|OK|OK|OK|<"));

  Expect(round, "MDFe_Init", StartsWith(CALL(MDFeInit, MDFe_Init, serial, "SP", "", 2), "OK"));
  Expect(round, "MDFe_Ide",
         StartsWith(
             CALL(MDFeIde, MDFe_Ide, "taHomologacao", "teTransportadora", "58", "moRodoviario", "06/01/2025 09:30:00",
                  "", "peAplicativoContribuinte", "HOST 1.0", "SP", "RJ", "", 35, 1, round, 24681357),
             "OK"));
  Expect(round, "MDFe_infMunCarrega", StartsWith(CALL(IntegerText, MDFe_infMunCarrega, 3550308, "SAO PAULO"), "OK"));
  /* Success of the writing is the empty result, a null address. */
  Expect(round, "MDFe_Gerar", CALL(NoArguments, MDFe_Gerar) == NULL);
  Expect(round, "MDFe_RetornarXML", StartsWith(CALL(NoArguments, MDFe_RetornarXML), "<"));
  if (cnpj) Queries(round, cnpj);
}

/* Whether the library is still mapped into the process. */
static int StillLoaded(const char* path) {
#ifdef _WIN32
  const char* name = strrchr(path, '\\');
  return GetModuleHandleA(name ? name + 1 : path) != NULL;
#else
  void* again = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (again) dlclose(again);
  return again != NULL;
#endif
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    fprintf(stderr, "usage: %s LIBRARY ROUNDS [SERIAL CNPJ]\n", argv[0]);
    return 2;
  }
  const char* serial = argc == 5 ? argv[3] : "";
  const char* cnpj = argc == 5 ? argv[4] : NULL;
  const int rounds = atoi(argv[2]);
  int unloaded = 1;
  for (int round = 1; round <= rounds; ++round) {
    library = OPEN_LIBRARY(argv[1]);
    if (!library) {
      fprintf(stderr, "round %d: cannot load %s\n", round, argv[1]);
      return 2;
    }
    Round(round, serial, cnpj);
    if (CLOSE_LIBRARY(library) != 0) {
      printf("round %d: the library did not unload\n", round);
      ++failures;
    }
    if (StillLoaded(argv[1])) unloaded = 0;
  }
  printf("%d rounds, library unloaded: %s\n", rounds, unloaded ? "yes" : "no");
  fflush(stdout);
  return failures == 0 ? 0 : 1;
}
