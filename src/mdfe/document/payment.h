// The freight payment group infPag, which the road modal and the payment events share.
#pragma once

#include <string>

#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/element.h"
#include "foundation/xml/generator.h"
#include "mdfe/document/codes.h"

namespace tarvo::mdfe {

struct TCompCollectionItem {
  TComp tpComp = tcValePedagio;
  double vComp = 0;
  std::string xComp;
};
using TCompCollection = TZarqObjectList<TCompCollectionItem>;

struct TInfPrazoCollectionItem {
  int nParcela = 0;
  DateTime dVenc;
  double vParcela = 0;
};
using TInfPrazoCollection = TZarqObjectList<TInfPrazoCollectionItem>;

// A choice: PIX, else CNPJIPEF, else bank and branch.
struct TinfBanc {
  std::string codBanco;
  std::string codAgencia;
  std::string CNPJIPEF;
  std::string PIX;
};

struct TinfPagCollectionItem {
  std::string xNome;
  std::string CNPJCPF;
  std::string idEstrangeiro;  // when set, written instead of CNPJCPF
  TCompCollection Comp;
  double vContrato = 0;
  TIndicador indAltoDesemp = tiSim;
  TIndPag indPag = ipVista;
  double vAdiant = 0;
  TIndicador indAntecipaAdiant = tiNao;
  TInfPrazoCollection infPrazo;  // written and read for ipPrazo only
  TtpAntecip tpAntecip = taNenhum;
  TinfBanc infBanc;
};
using TinfPagCollection = TZarqObjectList<TinfPagCollectionItem>;

// In an event the group has no indAltoDesemp, and its lists have no limits.
enum class PaymentIn { kManifest, kEvent };

// Writes one whole infPag group.
void WritePayment(TGerador& g, const TinfPagCollectionItem& payment, PaymentIn place);

// Appends one item for each infPag child of `parent`. An event leaves indAltoDesemp at its default.
void ReadPayments(const XmlElement& parent, TinfPagCollection& payments, PaymentIn place);

}  // namespace tarvo::mdfe
