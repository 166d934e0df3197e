// Writes a CT-e, CT-e OS or GTV-e as the XML of the national layout, 2.00, 3.00 or 4.00.
#pragma once

#include <string>
#include <string_view>

#include "cte/document/model.h"
#include "foundation/xml/document_writer.h"

namespace tarvo::cte {

using TCTeWOpcoes = DocumentWriterOptions;

// Bad values never stop the writing: each becomes a line of Gerador.ListaDeAlertas, and the text is complete.
// The writer changes the document in these places only: infCTe.Id, ide.cDV and ide.cCT (from the key), signature.URI,
// an address cPais of 0 (made 1058), and autXML items that repeat a party's number (removed).
class TCTeW : public DocumentWriter {
 public:
  // The document must outlive the writer.
  explicit TCTeW(TCTe& AOwner);

  TCTe& CTe;
  TVersaoCTe VersaoDF = ve200;  // of the last write; any version but 3.0 and 4.0 writes 2.00
  std::string ChaveCTe;         // the access key of the last write

  // Writes the whole document, without a declaration, into Gerador: the processed wrapper with protCTe when
  // procCTe.nProt is set, the signature block as Opcoes.GerarTagAssinatura says. True when no alert was raised.
  // Writing the same document twice gives the same infCte. With NormatizarMunicipios a failure of the municipality
  // table is thrown as EZarqDFeException.
  bool GerarXml();

  // The type of qtdRat: two decimals up to layout 3.00, three in 4.00.
  TkfnTipoCampo DefineArredondamentoQtdRat() const { return VersaoDF == ve400 ? tcDe3 : tcDe2; }

 private:
  struct PartyLayout;
  struct PartyFields;
  struct UnitIds;

  int Modelo() const;  // 57, 67 or 64; any other number is 57
  bool From300() const { return VersaoDF != ve200; }
  // A party's or an address's "fone" (TFone): 6 to 14 digits in layout 4.00, 7 to 12 before it.
  void FoneField(std::string_view id, std::string_view fone);

  // writer.cpp: frame and checks shared by the groups.
  void ComputeKey();
  void GerarInfCTe();
  void GerarInfCTeSupl();
  void DateTimeField(std::string_view id, std::string_view tag, int occurrences, DateTime value,
                     std::string_view description);
  void CheckKey(std::string_view id, std::string_view tag, std::string_view key, std::string_view description);
  void CheckUF(std::string_view id, std::string_view tag, std::string_view uf, std::string_view description);
  void CheckMunicipio(std::string_view id, std::string_view tag, int cMun, std::string_view description);
  void CheckCodigoUF(std::string_view id, int cUF);
  void CheckIE(std::string_view id, std::string_view ie, std::string_view uf);
  // The IE element of rule 6: "ISENTO" as it stands, otherwise the digits.
  void WriteIE(std::string_view id, std::string_view ie, std::string_view uf, bool compare_trimmed);

  // writer_parties.cpp
  void GerarIde();
  void GerarToma03();
  void GerarToma4();
  void GerarCompl();
  void GerarFluxo();
  void GerarEntrega();
  void GerarObs(const TObsContCollection& list, bool fisco);
  void GerarEmit();
  void GerarTomador();
  void GerarRem();
  void GerarExped();
  void GerarReceb();
  void GerarDest();
  void WriteParty(const PartyLayout& layout, const PartyFields& party);
  void WriteAddress(std::string_view tag, int id, TEndereco& address);
  void WriteBrazilianAddress(std::string_view tag, int id, const TEnderEmit& address);
  void GeraIE(std::string_view id, std::string_view ie, std::string_view uf);

  // writer_taxes.cpp
  void GerarVPrest();
  void GerarImp();
  void GerarICMS();
  void GerarICMSUFFim();
  void GerarinfTribFed();

  // writer_body.cpp
  void GerarInfCTeNorm();
  void GerarinfServico();
  void GerarinfDocRef();
  void GerarinfCarga();
  void GerarinfDoc();
  void WriteUnits(const UnitIds& ids, const TinfUnidCargaCollection& cargo,
                  const TinfUnidTranspNFCollection& transport);
  void WriteCargoUnits(const std::string_view* ids, const TinfUnidCargaCollection& cargo);
  void GerarDocAnt();
  void GerarInfSeg();
  void GerarVeicNovos();
  void GerarCobr();
  void GerarInfGlobalizado();
  void GerarInfServVinc();

  // writer_modals.cpp
  void GerarInfModal();
  void GerarRodo();
  void GerarRodoOS();
  void GerarAereo();
  void GerarAquav();
  void GerarFerrov();
  void GerarFerroEnv();
  void GerardetVag();
  void GerarDuto();
  void GerarMultimodal();
  void GerarPeri();

  // writer_closing.cpp
  void GerarInfCTeSub();
  void GerarTomaICMS();
  void GerarInfGTVe();
  void GerarInfCTeComp();
  void GerarInfCTeAnu();
  void GerarautXML();
  void GerarinfRespTec();
  void GerarinfPercurso();
  void GerarLocal(std::string_view tag, int id, const TEnderEmit& address);
  void GerardetGTV();
};

}  // namespace tarvo::cte
