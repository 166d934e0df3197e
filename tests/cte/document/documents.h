// Fully filled documents for the CT-e tests, with made-up numbers whose check digits are right.
#pragma once

#include <string>

#include "cte/document/model.h"

namespace tarvo::cte::test {

inline constexpr char kCnpjEmitente[] = "52601815000120";
inline constexpr char kCnpjRemetente[] = "90830166000128";
inline constexpr char kCnpjDestinatario[] = "13186091000143";
inline constexpr char kCnpjExpedidor[] = "39099603000128";
inline constexpr char kCnpjRecebedor[] = "08246281000179";
inline constexpr char kCnpjTomador[] = "94821993000106";
inline constexpr char kCnpjSeguradora[] = "51819093000111";
inline constexpr char kCnpjResponsavel[] = "78657975000184";
inline constexpr char kCpfMotorista[] = "43231948703";
inline constexpr char kCpfAutorizado[] = "57491186220";
inline constexpr char kChaveNFe[] = "35261283746501000149550010000123451102938479";
inline constexpr char kChaveNFe2[] = "41261183746501000149550020000007771564738295";
inline constexpr char kChaveCTe[] = "35261183746501000149570010000000991112233449";
inline constexpr char kChaveCTe2[] = "35261083746501000149570010000000981556677888";
inline constexpr char kChaveBPe[] = "35261283746501000149630010000000111998877665";

// What one document of the table is.
struct DocumentCase {
  const char* name;
  int modelo;  // 57, 67 or 64
  TVersaoCTe versao;
  TkfteTipoCTe tipo;
  TkfteModal modal;
  TkfnCSTIcms icms;
  TkfteTipoServico servico = tsNormal;
  bool signed_ = true;     // with a placeholder signature
  bool processed = false;  // with a protocol
};

// Fills every group that such a document can hold, whatever the writer then takes of it.
void Fill(TCTe& cte, const DocumentCase& c);

// The schema of the document element, and of the modal element, of a 4.00 document.
std::string SchemaOf(const DocumentCase& c);
std::string ModalSchemaOf(TkfteModal modal, int modelo);
std::string ModalElementOf(TkfteModal modal, int modelo);

}  // namespace tarvo::cte::test
