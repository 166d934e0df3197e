/*
 * Tarvo.DFe: the functions a host calls to issue CT-e, CT-e OS and MDF-e documents.
 *
 * Conventions shared by every function:
 * - Calling convention: __stdcall on 32-bit Windows (undecorated names, fixed ordinals); the C convention elsewhere.
 * - Texts passed in are zero-terminated, in the host's ANSI code page (1252 outside Windows). A null address reads
 *   as the empty text. An XML text that declares UTF-8 (or begins with its byte-order mark) and is valid UTF-8 is
 *   read as UTF-8: pass a stored document's file as its bytes.
 * - Currency arguments (tarvo_currency) are 64-bit integers holding the value times 10,000 (1.5 is 15000).
 *   Boolean arguments are one byte: 0 is false, anything else true.
 * - Dates, date-times and decimal numbers inside texts follow the user's regional formats (dd/mm/yyyy hh:nn:ss and
 *   a decimal comma outside Windows). A decimal number takes the decimal separator and NO thousands separator:
 *   under Brazilian settings "1500,5" is read, "1.500" is refused. A text that does not parse makes the call return
 *   the conversion's message after the argument's name ("xPIN: 'a' is not a valid integer value").
 * - Every function returns the address of a zero-terminated UTF-16 text (tarvo_text). The empty text is returned as
 *   a null address. The text belongs to the library and stays valid only until the next call of any function of
 *   the library: copy what you keep.
 * - Results: "OK" for the state and filling functions ("Ok" for CTe_DocAntEmi, CTe_DocAntIdDocAntPap and
 *   CTe_DocAntIdDocAntElet), fields joined by "|", an XML text, or, on failure, the failure's message. No failure
 *   ever crosses the boundary; a call after a failure works as usual. A fault inside the library answers "Erro
 *   interno da biblioteca: a operação foi interrompida." and leaves its details on standard error (the debugger's
 *   output on Windows).
 * - One thread at a time. Each filling function writes into the current CT-e; without one (before CTe_NovoCTe, or
 *   after a call that empties the documents) it returns a message saying so.
 * - Enumeration texts are the names of the library's values ("tiRetrato", "mdRodoviario", ...), letter case
 *   ignored; docs/exports.md lists each argument's. A text that is none of them fails the call with a message that
 *   names the argument and the texts it accepts; the empty text gives the first value of its list (the defaults are
 *   named below where they matter).
 * - A filling call that fails changes nothing: it converts and checks all its arguments before it adds or sets
 *   anything, so the same call, corrected, adds one item.
 * - Dates and date-times are in the user's regional format ("28/12/2026 10:00:00" under Brazilian settings); a text
 *   with a UTC offset or "Z" is refused.
 */
#ifndef TARVO_DFE_H
#define TARVO_DFE_H

#include <stdint.h>

#if defined(_WIN32)
#define TARVO_CALL __stdcall
#else
#define TARVO_CALL
#endif

#if defined(TARVO_DFE_BUILDING) && !defined(_WIN32)
#define TARVO_API __attribute__((visibility("default")))
#else
#define TARVO_API
#endif

#ifdef __cplusplus
typedef char16_t tarvo_char16;
extern "C" {
#else
typedef uint16_t tarvo_char16;
#endif

typedef const tarvo_char16* tarvo_text;
typedef int64_t tarvo_currency;
typedef unsigned char tarvo_bool;

/* ---- State ------------------------------------------------------------------------------------------------- */

/* Creates the CT-e component and the DACTE printer on the first call; every later call empties the documents and
 * the prepared correction letters, and adds one fresh current CT-e (with the settings of the call before, but in
 * layout 4.00). Then applies the settings: certificate serial number, state (an unknown abbreviation, lower case
 * included, keeps the previous state and still answers "OK"), environment (2 homologation, ANY other value
 * production), layout 4.00, and the folders below the host's folder: CTe\Autorizados, CTe\Inutilizados,
 * CTe\Eventos, CTe\Docs, Schemas\CTe.
 * Biblioteca and xTVersaoCTe are accepted and ignored. Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_Init(const char* Certificado, const char* UF, const char* Biblioteca,
                                         const char* xTVersaoCTe, int32_t TipoAmbiente);
/* Adds a current CT-e when there is none; with one, changes nothing (later calls overwrite it). Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_NovoCTe(void);
/* Empties the documents and the prepared correction letters: there is no current CT-e afterwards. Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_Limpar(void);

/* ---- Identification, parties, values ------------------------------------------------------------------------ */

/* ide. xtpAmb: 2 homologation, anything else production. xModelo 67 makes the component issue CT-e OS, anything else
 * CT-e. xdhEmi: a date-time. xforPag "fpPago"/"fpAPagar"/"fpOutros"; xtpImp "tiRetrato", ...; xtpEmis "teNormal",
 * ...; xtpCTe "tcNormal", ...; xModal "mdRodoviario", ...; xTkfnindIEDest "inContribuinte", ...; xtpServ "tsNormal",
 * .... xRetira is accepted and IGNORED. */
TARVO_API tarvo_text TARVO_CALL CTe_Ide(int32_t xcUF, int32_t xcCT, int32_t xCFOP, int32_t xSerie, int32_t xnCT,
                                        int32_t xcMunEmi, int32_t xcMunIni, int32_t xcMunFim, int32_t xtpAmb,
                                        int32_t xModelo, const char* xNatOp, const char* xforPag, const char* xdhEmi,
                                        const char* xtpImp, const char* xtpEmis, const char* xtpCTe,
                                        const char* xxMunEmi, const char* xUFEmi, const char* xModal,
                                        const char* xxMunIni, const char* xxUFIni, const char* xxMunFim,
                                        const char* xxUFFim, const char* xRetira, const char* xTkfnindIEDest,
                                        const char* xtpServ);
/* The taker by role: "tmRemetente", "tmExpedidor", "tmRecebedor", "tmDestinatario", "tmOutros"; the empty text
 * gives tmDestinatario. */
TARVO_API tarvo_text TARVO_CALL CTe_Toma03(const char* xToma);
/* A taker that is none of the parties. After CTe_Ide with model 67 it fills the CT-e OS taker and xToma is IGNORED;
 * otherwise the "other" taker (toma4) with xToma as its role. */
TARVO_API tarvo_text TARVO_CALL CTe_Toma04(const char* xIE, const char* xCnpjCpf, const char* xxNome,
                                           const char* xxFant, const char* xfone, const char* xLgr, const char* xNum,
                                           const char* xCpl, const char* xBairro, const char* xMun, const char* xUF,
                                           const char* xPais, const char* xToma, int32_t xcMun, int32_t xcPais,
                                           int32_t xCEP);
TARVO_API tarvo_text TARVO_CALL CTe_Compl(const char* xxCaracAd, const char* xxCaracSer, const char* xxEmi,
                                          const char* xxObs);
/* Each call adds one observation, in call order. */
TARVO_API tarvo_text TARVO_CALL CTe_ObsCont(const char* nxCampo, const char* nxTexto);
TARVO_API tarvo_text TARVO_CALL CTe_ObsFisco(const char* nxCampo, const char* nxTexto);
/* The issuer; also marks the CT-e as not globalised. xRegime: "1 – Simples Nacional", "2 - Simples Nacional –
 * Excesso de sublimite da receita do Estado" or "3 – Regime Normal" (with those dashes, the en dash as byte 0x96 of
 * code page 1252 or in UTF-8; letter case ignored); the empty text leaves the regime unset, any other text fails.
 * xPais and xcPais are accepted and IGNORED (the issuer's address has no country). */
TARVO_API tarvo_text TARVO_CALL CTe_Emit(const char* xRegime, const char* xCNPJ, const char* xIE, const char* xxNome,
                                         const char* xxFant, const char* xLgr, const char* xnro, const char* xCpl,
                                         const char* xBairro, const char* xMun, const char* xPais, const char* xfone,
                                         const char* xUF, int32_t xcMun, int32_t xcPais, int32_t xCEP);
/* The four parties: mind that their argument orders differ (CTe_Exped takes the country code before the postal
 * code, CTe_Receb the postal code first). */
TARVO_API tarvo_text TARVO_CALL CTe_Remet(const char* xCNPJCPF, const char* xIE, const char* xxNome, const char* xxFant,
                                          const char* xLgr, const char* xnro, const char* xCpl, const char* xBairro,
                                          const char* xMun, const char* xUF, const char* xPais, const char* xfone,
                                          int32_t xcMun, int32_t xCEP, int32_t xcPais);
TARVO_API tarvo_text TARVO_CALL CTe_Dest(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                                         const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                                         const char* xCNPJCPF, const char* xIE, const char* xFone, const char* xISUF,
                                         int32_t xcMun, int32_t xcPais, int32_t xCEP);
/* The recipient's delivery place. Layout 4.00 does not write it. */
TARVO_API tarvo_text TARVO_CALL CTe_DestLocEnt(const char* xxNome, const char* xCNPJCPF, const char* xxLgr,
                                               const char* xnro, const char* xxCpl, const char* xxBairro,
                                               const char* xxMun, const char* xxUF, int32_t xcMun);
TARVO_API tarvo_text TARVO_CALL CTe_Exped(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                                          const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                                          const char* xCNPJCPF, const char* xIE, const char* xfone, int32_t xcMun,
                                          int32_t xcPais, int32_t xCEP);
TARVO_API tarvo_text TARVO_CALL CTe_Receb(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                                          const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                                          const char* xCNPJCPF, const char* xIE, const char* xfone, int32_t xcMun,
                                          int32_t xCEP, int32_t xcPais);
TARVO_API tarvo_text TARVO_CALL CTe_vPrest(tarvo_currency xvTPrest, tarvo_currency xvRec);
/* Each call adds one component of the service value. */
TARVO_API tarvo_text TARVO_CALL CTe_vPrestComp(const char* xxNome, tarvo_currency xvComp);
/* ICMS. xSituTrib is IGNORED. xCST must be exactly (case counts) "cst00", "cst20", "cst40", "cst41", "cst51",
 * "cst90" or "cstICMSSN"; the empty text leaves the ICMS as it was, any other text fails the call. The total tax
 * value is set by every call that does not fail. */
TARVO_API tarvo_text TARVO_CALL CTe_Imp(const char* xSituTrib, const char* xCST, tarvo_currency xvBC,
                                        tarvo_currency xpICMS, tarvo_currency xvICMS, tarvo_currency xpRedBC,
                                        tarvo_currency xvCred, tarvo_currency xvTotTributo);
/* The ICMS of the destination state, in the order of its fields. */
TARVO_API tarvo_text TARVO_CALL CTe_ImpICMSUFFim(tarvo_currency vBCUFFim, tarvo_currency pFCPUFFim,
                                                 tarvo_currency pICMSUFFim, tarvo_currency pICMSInter,
                                                 tarvo_currency pICMSInterPart, tarvo_currency vFCPUFFim,
                                                 tarvo_currency vICMSUFFim, tarvo_currency vICMSUFIni);

/* ---- Cargo and documents ------------------------------------------------------------------------------------ */

TARVO_API tarvo_text TARVO_CALL CTe_infCarga(const char* xproPred, const char* xxoutCat, tarvo_currency xvCarga);
/* xcUnid "uM3", "uKG", "uTON", "uUNIDADE", "uLITROS", "uMMBTU"; empty gives uM3. */
TARVO_API tarvo_text TARVO_CALL CTe_infCargaInfQ(const char* xcUnid, const char* xtpMed, tarvo_currency xqCarga);
/* xrespSeg "rsRemetente", ...; layout 4.00 writes the insurance lines of a CT-e OS only. */
TARVO_API tarvo_text TARVO_CALL CTe_infSeg(const char* xrespSeg, const char* xxSeg, const char* xnApol,
                                           const char* xnAver, tarvo_currency vCarga);
/* A paper invoice. xdEmi is required (an empty text fails, adding nothing). The Double
 * values are rounded to four places. */
TARVO_API tarvo_text TARVO_CALL CTe_InfNF(const char* xnRoma, const char* xnPed, const char* xserie, const char* xnDoc,
                                          const char* xdEmi, const char* xPIN, const char* xModelo, double xvBC,
                                          double xvICMS, double xVBCST, double xvST, double xvProd, double xvNF,
                                          double xnPeso, int32_t xCFOP);
TARVO_API tarvo_text TARVO_CALL CTe_InfNFe(const char* xChave, const char* xPIN);
/* Another document. Empty date texts leave the dates unset. Exported under two ordinals (39 and 93). */
TARVO_API tarvo_text TARVO_CALL CTe_InfOutros(const char* xTpDocumento, const char* xDescOutros, const char* xnDoc,
                                              const char* xDataEmissao, const char* xDataPrevistaEntrega,
                                              tarvo_currency vDoc);
/* Transport units, cargo units and seals. The invoice ones attach to the last paper invoice (CTe_InfNF), the
 * InfOutros ones to the last other document (CTe_InfOutros); on a CT-e that lists no document of that kind, to the
 * last document of the kind it lists (NF-e, paper invoices or other documents, of which the layout allows one kind).
 * A paper invoice, respectively other document, is created only when the CT-e lists no document at all; a seal or an
 * inner unit attaches to the last unit of its kind, created when missing. Quantities are Currency (1.5 is 15000). The
 * two InfOutros unit functions take the type BEFORE the identifier; the invoice ones take the identifier first. */
TARVO_API tarvo_text TARVO_CALL CTe_infUnidCarga(const char* idUnidCarga, const char* xTpUnidCarga,
                                                 tarvo_currency qtdRat);
TARVO_API tarvo_text TARVO_CALL CTe_infUnidCargaLacre(const char* xnLacre);
TARVO_API tarvo_text TARVO_CALL CTe_infUnidTransp(const char* idUnidTransp, const char* xTpUnidTransp,
                                                  tarvo_currency qtdRat);
TARVO_API tarvo_text TARVO_CALL CTe_infUnidTranspLacre(const char* nLacre);
TARVO_API tarvo_text TARVO_CALL CTe_infUnidTranspUnidadeCarga(const char* xIdUnidCarga, const char* xtpUnidCarga,
                                                              tarvo_currency qtdeRat);
TARVO_API tarvo_text TARVO_CALL CTe_infUnidTranspUnidadeCargaLacre(const char* xnLacre);
TARVO_API tarvo_text TARVO_CALL CTe_InfOutrosInfUnidTransp(const char* xTpunidTransporte, const char* xIdUnidTransp,
                                                           tarvo_currency vqtdRat);
TARVO_API tarvo_text TARVO_CALL CTe_InfOutrosInfUnidTranspLacre(const char* xnLacre);
TARVO_API tarvo_text TARVO_CALL CTe_InfOutrosInfUnidTranspInfUnidCarga(const char* xTipoUnidCarga,
                                                                       const char* xidUnidCarga,
                                                                       tarvo_currency vqtdRat);
TARVO_API tarvo_text TARVO_CALL CTe_InfOutrosInfUnidTranspInfUnidCargaLacre(const char* xnLacre);
/* Previous transport documents; these three answer "Ok". CTe_DocAntEmi adds an issuer (a CPF wins over a CNPJ);
 * the other two add a document to the last issuer (failing without one), in its paper, respectively electronic,
 * group. xTpDoc is the layout's code "00" to "13" or "99"; empty gives "00". xDEmi is a required date. */
TARVO_API tarvo_text TARVO_CALL CTe_DocAntEmi(const char* xCNPJ, const char* xCPF, const char* xIE, const char* xUF,
                                              const char* xxNome);
TARVO_API tarvo_text TARVO_CALL CTe_DocAntIdDocAntPap(const char* xTpDoc, const char* xSerie, const char* xSubserie,
                                                      const char* xNDoc, const char* xDEmi);
TARVO_API tarvo_text TARVO_CALL CTe_DocAntIdDocAntElet(const char* xChaveAcesso);
/* The complemented CT-e's key (layout 4.00: the one complemented CT-e). */
TARVO_API tarvo_text TARVO_CALL CTe_InfCTeComp(const char* xChave);
/* The substituted CT-e. xvalor (a decimal number) and xdEmi (a date-time) are ALWAYS read: pass valid ones even
 * when no invoice is referred to. xindAlteraToma 1 is yes, anything else no. */
TARVO_API tarvo_text TARVO_CALL CTe_infCTeSub(const char* xchCte, const char* xrefCteAnu, const char* xrefNFe,
                                              const char* xCNPJCPF, const char* xmod, const char* xvalor,
                                              const char* xdEmi, const char* xrefCte, int32_t xnro, int32_t xserie,
                                              int32_t xsubserie, int32_t xindAlteraToma);
/* The annulled CT-e. Layout 4.00 does not write this group. */
TARVO_API tarvo_text TARVO_CALL CTe_infCTeAnu(const char* xchCte, const char* xdEmi);

/* ---- Road modal and CT-e OS --------------------------------------------------------------------------------- */

/* xLota "ltSim"/"ltNao" (empty gives ltSim). Layout 4.00 writes only the RNTRC: not the forecast date, the
 * full-load indicator nor the CIOT. */
TARVO_API tarvo_text TARVO_CALL CTe_Rodo(const char* xRNTC, const char* xdPrev, const char* xLota, const char* xCiot);
/* Takes no argument and always adds the SAME sample seal "001" and toll voucher (fixed CNPJs, purchase "0000002",
 * value 15.00). Layout 4.00 does not write seals nor toll vouchers. */
TARVO_API tarvo_text TARVO_CALL CTe_ValePedagio(void);
/* Layout 4.00 does not write the drivers of a CT-e. */
TARVO_API tarvo_text TARVO_CALL CTe_Motorista(const char* xCPF, const char* xxNome);
/* Layout 4.00 does not write the vehicles of a CT-e. Empty type texts give tcNaoAplicavel, tpProprio,
 * trNaoAplicavel, tvTracao and tpTACAgregado. */
TARVO_API tarvo_text TARVO_CALL CTe_Veiculo(const char* xPlaca, const char* xRenavam, const char* xTipoCarroceria,
                                            const char* xTipoProprietario, const char* xTipoRodado,
                                            const char* xTipoVeiculo, const char* xUF, const char* xCInt,
                                            const char* xCnpjCpf, const char* xIE, const char* xRNTRC,
                                            const char* xTipoProprietarioProp, const char* xUFProp, const char* xxNome,
                                            int32_t xCapKG, int32_t xCapM3, int32_t xTara);
/* CT-e OS. */
TARVO_API tarvo_text TARVO_CALL CTe_infServico(const char* xDesc, double xqCarga);
TARVO_API tarvo_text TARVO_CALL CTe_rodoOS(const char* xTAF, const char* xNroRegEstadual);
TARVO_API tarvo_text TARVO_CALL CTe_veicOS(const char* xPlaca, const char* xRenavam, const char* xUF);
/* xTpFretamento "tfEventual"/"tpContinuo"; an empty trip date leaves it unset. */
TARVO_API tarvo_text TARVO_CALL CTe_infFretamento(const char* xTpFretamento, const char* xdhViagem);

/* ---- Operations --------------------------------------------------------------------------------------------- */

/* Signs, validates and sends the current CT-e (synchronously), then prints the DACTE of an authorised one. Result
 * "cStat|xMotivo|nProt|dhRecbto|key|XML", the XML being the processed cteProc (the signed CT-e with the authority's
 * protocol) once authorised, the signed CT-e otherwise; a "|" inside a field is written "&#124;" in the XML and "-"
 * in the other fields. The empty text (null) when the send reports failure without a
 * message; on failure the message with every "|" turned into "-". A printing failure does not change the result:
 * it goes to standard error (the debugger's output on Windows). The DACTE goes to the PREVIEW unless a
 * CTe_ImprimirPdf turned it off: on Windows a modal window, and CTe_Enviar returns only once the user has closed it;
 * on Linux the desktop's PDF viewer, which the call does not wait for. */
TARVO_API tarvo_text TARVO_CALL CTe_Enviar(int32_t nLote);
/* "OK|OK|OK|OK|OK|" and the current CT-e's unsigned XML. */
TARVO_API tarvo_text TARVO_CALL CTe_GetXML(void);
/* The situation of a key (empty: the first loaded CT-e's). Result "cStat|xMotivo|nProt|dhRecbto|key||xJust", from the
 * key's own events only; when an event of the answer or the combined file is not stored, xMotivo is followed by why.
 * On failure the message with every "|" turned into "-". */
TARVO_API tarvo_text TARVO_CALL CTe_Consultar(const char* chaveAcesso);
/* Cancels a CT-e (empties the documents; the prepared correction letters stay, and are not sent with it). Result
 * "cStat|xMotivo|nProt|dhRegEvento|key|processed event XML"; when the processed event of a registered cancellation
 * cannot be stored, xMotivo is followed by that failure. A reply that answers another document or event is a
 * failure. On failure it FIRST SHOWS A MODAL MESSAGE BOX, then returns the message, every "|" turned into "-" in both.
 * xUF and xml are accepted and IGNORED. */
TARVO_API tarvo_text TARVO_CALL CTe_Cancelar(const char* justificativa, const char* chaveCte,
                                             const char* numeroProtocolo, const char* cnpjEmitente, const char* xUF,
                                             const char* xml);
/* Prepares a correction letter (empties the documents); letters prepared earlier and not yet sent stay before it.
 * A call that fails (a key that is not the 44 digits of a valid access key, a date that does not parse, or one with
 * an offset) prepares nothing and empties nothing.
 * TipoAmbiente has NO effect on what is sent: the
 * configured environment is. Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_CrtCorrecao(const char* xChaveCte, const char* xCnpjEmitente,
                                                const char* xDataHoraEvento, int32_t sequencialEvento,
                                                int32_t TipoAmbiente);
/* Adds a corrected field to the last prepared event (failing without one, and after a CTe_CrtCorrecao that failed,
 * until one succeeds). Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_CrtCorrecaoItem(const char* xGrupoAlterado, const char* xCampoAlterado,
                                                    const char* xNovaInformacao, int32_t vNumeroItemAlterado);
/* Sends every prepared letter in its order, one request each, whatever CT-e is current, and prints the report of
 * each registered one. It stops at the first letter the authority does not register, or whose processed event
 * cannot be stored, and answers that letter's result; otherwise the last letter's. Result as CTe_Cancelar's. A
 * letter the authority answered, registered or refused, is forgotten; the letters not sent stay prepared. A letter
 * the schema refuses returns the message ("|" turned into "-") and is forgotten, as is one without its CNPJ while
 * another CT-e is loaded; any other failure before the authority answers, and a reply that answers another document
 * or event, returns the message and keeps that letter and those behind it for another try. A printing
 * failure goes to the log as for CTe_Enviar. */
TARVO_API tarvo_text TARVO_CALL CTe_CrtCorrecaoEnviar(void);
/* Voids a range of numbers. ALWAYS answers "OK|cStat|xMotivo|nProt|procInutCTe XML|file name|dhRecbto": judge by
 * cStat, not by "OK". A failure without a voiding reply gives cStat 0 and the message as xMotivo, every "|" in it
 * turned into "-". The file name is the stored file's path in the system's own form; when the file of a voiding
 * cannot be stored it is empty and xMotivo is followed by that failure. Only a 102 that voided this very range
 * (CNPJ, model, series, year, numbers, environment) is stored and answered as 102: an answer for another range gives
 * cStat 0 with the differences, and a refusal gives no XML and no file. A range voided before keeps its stored file
 * whatever a repeated voiding is answered; one voided again under another protocol answers that protocol and XML,
 * xMotivo followed by the protocol of the voiding the file keeps. A number that is no integer fails, naming its
 * argument. Modelo "65" makes the following calls use layout 3.00 until the next CTe_Init. */
TARVO_API tarvo_text TARVO_CALL CTe_InutilizarNumeracao(const char* CNPJ, const char* Ano, const char* Serie,
                                                        const char* Modelo, const char* NumeroInicial,
                                                        const char* NumeroFinal, const char* Justificativa);
/* Previews (or prints) the DACTE of a CT-e XML; cancelada marks this print only. Leaves the preview on for later
 * prints. Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_Imprimir(const char* xml, tarvo_bool cancelada);
/* Writes the DACTE PDF of a CT-e XML into path (a folder, or a file name for this PDF only); cancelada marks this
 * PDF only. Leaves the preview OFF for later prints, including the DACTE that CTe_Enviar prints. Result "OK". */
TARVO_API tarvo_text TARVO_CALL CTe_ImprimirPdf(const char* xml, const char* path, tarvo_bool cancelada);

/* ---- MDF-e: state ------------------------------------------------------------------------------------------ */

/* Creates the MDF-e component and the DAMDFE printer on the first call (the printer's templates are
 * Report\DAMDFe_Retrato.fr3 and Report\DAMDFe_Evento.fr3 beside the host executable: ship the library's Report
 * folder there); every call empties the manifests and adds one fresh current
 * MDF-e, which takes the settings of the call before (the defaults on the first call). Then applies the settings:
 * certificate serial number, state (an unknown abbreviation keeps the previous one and still answers "OK"),
 * environment (2 homologation, ANY other value production), layout 3.00, five receipt queries one second apart, and
 * the folders below the host's folder: MDFe\Autorizados, MDFe\Eventos, MDFe\Docs, Schemas\MDFe. Biblioteca is
 * accepted and ignored. Result "OK". */
TARVO_API tarvo_text TARVO_CALL MDFe_Init(const char* Certificado, const char* UF, const char* Biblioteca,
                                          int32_t TipoAmbiente);
/* Empties the manifests: there is no current MDF-e until the next MDFe_Init. Result "OK". */
TARVO_API tarvo_text TARVO_CALL MDFe_LimparMDFe(void);

/* ---- MDF-e: filling ---------------------------------------------------------------------------------------- */
/* Each writes into the current MDF-e and answers "OK"; without one it returns a message saying so. Decimal numbers
 * in texts use the regional separator and keep four places. The lists of trailers, unloading municipalities and
 * payments are extended by the call that adds to them; the calls that fill a nested list write into their last
 * item and fail while that list is empty. Code texts (xcategCombVeic, xtpValePed, xindAltoDesemp, xindPag, xtpComp,
 * xtpCarga) are the layout's codes; an unknown code fails the call, an empty one keeps the default value. */

/* xtpEmis is accepted and ignored: the emission type is the configured one. xtpAmb is an identifier
 * ("taHomologacao"), not a code. xmodelo is the model's code as the layout writes it: "58", the MDF-e's only model,
 * which the empty text gives too. */
TARVO_API tarvo_text TARVO_CALL MDFe_Ide(const char* xtpAmb, const char* xtpEmit, const char* xmodelo,
                                         const char* xModal, const char* xdhEmi, const char* xtpEmis,
                                         const char* xprocEmi, const char* xverProc, const char* xUFIni,
                                         const char* xUFFim, const char* xtpTransp, int32_t xcUF, int32_t xserie,
                                         int32_t xnMDF, int32_t xcMDF);
TARVO_API tarvo_text TARVO_CALL MDFe_Emit(const char* xCNPJ, const char* xIE, const char* xxNome, const char* xxFant,
                                          const char* xxLgr, const char* xnro, const char* xxCpl, const char* xxBairro,
                                          const char* xxMun, const char* xUF, const char* xfone, const char* xemail,
                                          int32_t xcMun, int32_t xCEP);
TARVO_API tarvo_text TARVO_CALL MDFe_infMunCarrega(int32_t xcMunCarrega, const char* xxMunCarrega);
TARVO_API tarvo_text TARVO_CALL MDFe_infPercurso(const char* xUFPer);
/* The same RNTRC goes to both layouts' places. */
TARVO_API tarvo_text TARVO_CALL MDFe_rodo(const char* xRNTRC, const char* xCIOT);
TARVO_API tarvo_text TARVO_CALL MDFe_infContratante(const char* xCNPJ_CPF);
TARVO_API tarvo_text TARVO_CALL MDFe_CIOT(const char* xCIOT, const char* xCNPJCPF);
TARVO_API tarvo_text TARVO_CALL MDFe_veicTracao(const char* xcInt, const char* xplaca, const char* xRENAVAM,
                                                const char* xtpRod, const char* xtpCar, const char* xUF, int32_t xtara,
                                                int32_t xcapKG, int32_t xcapM3);
TARVO_API tarvo_text TARVO_CALL MDFe_veicTracaoProp(const char* xCNPJ, const char* xIE, const char* xRNTRC,
                                                    const char* xtpProp, const char* xUF, const char* xNome);
TARVO_API tarvo_text TARVO_CALL MDFe_condutor(const char* xxNome, const char* xCPF);
/* Adds a trailer. A failure first shows a message box "Erro no reboque: ..." and then returns the message. */
TARVO_API tarvo_text TARVO_CALL MDFe_veicReboque(const char* xcInt, const char* xplaca, const char* xRENAVAM,
                                                 const char* xtpCar, const char* xUF, int32_t xtara, int32_t xcapKG,
                                                 int32_t xcapM3);
/* The owner of the last trailer. */
TARVO_API tarvo_text TARVO_CALL MDFe_reboqueProp(const char* xCNPJ, const char* xIE, const char* xRNTRC,
                                                 const char* xtpProp, const char* xUF, const char* xNome);
/* Call first: empties the toll vouchers AND the payments; an empty category keeps the previous one. */
TARVO_API tarvo_text TARVO_CALL MDFe_ValePed(const char* xcategCombVeic);
TARVO_API tarvo_text TARVO_CALL MDFe_Disp(const char* xcNPJForn, const char* xcNPJPg, const char* xnCompra,
                                          const char* xtpValePed, const char* xvValePed);
/* An empty xvAdiant leaves the advance out. */
TARVO_API tarvo_text TARVO_CALL MDFe_InfPag(const char* xxNome, const char* xCNPJCPF, const char* xidEstrangeiro,
                                            const char* xvContrato, const char* xindAltoDesemp, const char* xindPag,
                                            const char* xvAdiant);
/* A component, an instalment and the bank of the last payment. */
TARVO_API tarvo_text TARVO_CALL MDFe_Comp(const char* xtpComp, const char* xvComp, const char* xxComp);
TARVO_API tarvo_text TARVO_CALL MDFe_InfPrazo(const char* xnParcela, const char* xdVenc, const char* xvParcela);
TARVO_API tarvo_text TARVO_CALL MDFe_InfBanc(const char* xCNPJIPEF, const char* xPIX, const char* xcodBanco,
                                             const char* xcodAgencia);
TARVO_API tarvo_text TARVO_CALL MDFe_infMunDescarga(int32_t xcMunDescarga, const char* xxMunDescarga);
/* The documents of the last unloading municipality. A carrier's manifest (teTransportadora) lists CT-e, an own-cargo
 * one NF-e, and layout 3.00 has no paper CT nor paper NF: a document of the other kind is not written, and MDFe_Gerar
 * and the send fail naming it. xindReentrega is "1" (delivered again) or empty. */
TARVO_API tarvo_text TARVO_CALL MDFe_infCTe(const char* xchCTe, const char* xSegCodBarra, const char* xindReentrega);
TARVO_API tarvo_text TARVO_CALL MDFe_infCT(const char* xnCT, const char* xdEmi, int32_t xserie, int32_t xsubser,
                                           double xvCarga);
TARVO_API tarvo_text TARVO_CALL MDFe_infNFe(const char* xchNFe, const char* xSegCodBarra, const char* xindReentrega);
/* xNF, xPIN and xSerie are integers written as text; an empty xPIN leaves the PIN out. */
TARVO_API tarvo_text TARVO_CALL MDFe_infNF(const char* xCNPJ, const char* dataEmissao, const char* xNF,
                                           const char* xPIN, const char* xSerie, const char* xUF, tarvo_currency cVNF);
/* xCNPJCPF is stored as the insurer's number, and with "rsTomadorServico" as the responsible party's too (the
 * issuer's number is its own); an 11-digit CPF, with either responsible, is the responsible's only, never the
 * insurer's CNPJ. An empty xnAver adds no endorsement. xrespSeg is "rsRemetente" (the issuer) or
 * "rsTomadorServico". */
TARVO_API tarvo_text TARVO_CALL MDFe_infSeg(const char* xrespSeg, const char* xxSeg, const char* xnApol,
                                            const char* xCNPJCPF, const char* xnAver);
/* xtpCarga is "01" to "11"; the two places are postal codes, left as they were when empty. */
TARVO_API tarvo_text TARVO_CALL MDFe_ProdPred(const char* xtpCarga, const char* xxProd, const char* xcEAN,
                                              const char* xNCM, const char* xinfLocalCarrega,
                                              const char* xinfLocalDescarrega);
/* xqNF is accepted and ignored. */
TARVO_API tarvo_text TARVO_CALL MDFe_tot(int32_t xqCTe, int32_t xqCT, int32_t xqNFe, int32_t xqNF, int32_t xqMDFe,
                                         const char* xcUnid, tarvo_currency xvCarga, tarvo_currency xqCarga);
TARVO_API tarvo_text TARVO_CALL MDFe_infAdic(const char* xinfAdFisco, const char* xinfCpl);

/* ---- MDF-e: operations ------------------------------------------------------------------------------------- */

/* Writes the XML of every manifest. Success is the EMPTY result (a null address); failure the message, also when a
 * manifest leaves out a document given (see MDFe_infCTe), which the XML written does not hold. */
TARVO_API tarvo_text TARVO_CALL MDFe_Gerar(void);
/* The XML of the last manifest, as last written or loaded. */
TARVO_API tarvo_text TARVO_CALL MDFe_RetornarXML(void);
/* Signs, validates and sends the current manifest as lot 1, then queries the receipt (five tries, one second
 * apart). This does NOT use the synchronous reception. Result "OK" whatever the authoriser said: read the outcome with
 * MDFe_DadosRetorno. On failure: reception protocol, message, receipt reason, receipt protocol and receipt status,
 * joined without separators. */
TARVO_API tarvo_text TARVO_CALL MDFe_Enviar(void);
/* "cStat|xMotivo|nProt|dhRecbto|key|" of the current manifest; "-1|Nenhum MDF-e ativo.||||" without one. */
TARVO_API tarvo_text TARVO_CALL MDFe_DadosRetorno(void);
/* With a key, queries it and EMPTIES the manifests, whatever is loaded (with nothing loaded the XML field is empty,
 * and the key's stored signed manifest is completed); with an empty key, queries each loaded manifest, and fails
 * without one. Result "|XML|protocol|key|reason|cStat|protocol XML|reply|payload|OK": XML is the
 * last loaded manifest's document as it stood before the query (the processed mdfeProc once it is authorised);
 * protocol XML is the query's protocol holder's document text, which the query leaves empty (the processed manifest
 * is the XML field, or the stored file); reply is the authority's reply as received (its SOAP envelope) and payload
 * the retConsSitMDFe inside it. The protocol comes from the key's own events only; when an event of the answer, the
 * combined file or the processed manifest is not stored, the reason is followed by why. On failure the fields built
 * so far followed by this query's failure message alone. */
TARVO_API tarvo_text TARVO_CALL MDFe_Consulta(const char* xChave);
/* Empties the manifests and sends a cancellation. Result "cStat|xMotivo|nProt|dhRegEvento|chMDFe|XML"; a reply
 * that answers another document or event returns a failure's message, as a refusal does. */
TARVO_API tarvo_text TARVO_CALL MDFe_Cancelar(const char* justificativa, const char* chaveMDFe,
                                              const char* numeroProtocolo, const char* cnpjEmitente);
/* Empties the manifests and closes a manifest today at CodigoUF/CodigoCidade. Result
 * "cStat|xMotivo|nProt|dhRegEvento|"; a reply that answers another document or event returns a failure's message. */
TARVO_API tarvo_text TARVO_CALL MDFe_Encerramento(const char* ChaveAcesso, const char* CNPJEmitente,
                                                  const char* Protocolo, int32_t CodigoUF, int32_t CodigoCidade);
/* The reply of the not-closed query for a CNPJ or CPF, as an 8-BIT text in the host's code page (never null). */
TARVO_API const char* TARVO_CALL MDFe_NaoEncerrados(const char* CNPJ);
/* Shows the DAMDFE of the current manifest in the PREVIEW (on Windows a modal window, from which the user prints;
 * on Linux the desktop's PDF viewer): no function turns the preview off, so write a PDF with MDFe_ImprimirPdf where
 * nobody is at the screen. Result "OK". */
TARVO_API tarvo_text TARVO_CALL MDFe_Imprimir(void);
/* Loads an MDF-e XML (emptying the manifests), makes it current and prints it as MDFe_Imprimir. Result "OK". */
TARVO_API tarvo_text TARVO_CALL MDFe_ImprimirXML(const char* XML);
/* Loads an MDF-e XML as MDFe_ImprimirXML and writes its DAMDFE PDF into path (the FOLDER comes first): a folder,
 * kept for later calls, or a file name for this PDF only. Result "OK". */
TARVO_API tarvo_text TARVO_CALL MDFe_ImprimirPdf(const char* path, const char* XML);

#ifdef __cplusplus
}
#endif

#endif /* TARVO_DFE_H */
