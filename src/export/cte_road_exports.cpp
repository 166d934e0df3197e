// The exports that fill a CT-e's road modal and the groups of a CT-e OS.
#include <string>

#include "export/converters.h"
#include "export/cte_state.h"
#include "export/host_values.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// Sample toll-voucher data that CTe_ValePedagio writes as it stands.
constexpr const char* kCNPJValePedagio = "11222333000181";
constexpr std::int64_t kValorValePedagio = 150000;  // 15.00

}  // namespace

extern "C" {

TarvoText TARVO_CALL CTe_Rodo(const char* xRNTC, const char* xdPrev, const char* xLota, const char* xCiot) {
  return FillCTe([&](cte::TCTe& cte) {
    cte::TRodo& road = cte.infCTeNorm.rodo;
    const auto lota = HostChoice(kTarvoTipoLotacao, "xLota", HostText(xLota));
    const std::string forecast = HostText(xdPrev);
    const DateTime dPrev = forecast.empty() ? road.dPrev : HostDateTime("xdPrev", forecast);
    road.RNTRC = HostText(xRNTC);
    road.CIOT = HostText(xCiot);
    road.lota = lota;
    road.dPrev = dPrev;
  });
}

TarvoText TARVO_CALL CTe_ValePedagio() {
  return FillCTe([](cte::TCTe& cte) {
    cte::TRodo& road = cte.infCTeNorm.rodo;
    road.lacRodo.New().nLacre = "001";
    auto& voucher = road.valePed.New();
    voucher.CNPJForn = kCNPJValePedagio;
    voucher.CNPJPg = kCNPJValePedagio;
    voucher.nCompra = "0000002";
    voucher.vValePed = Currency::FromScaled(kValorValePedagio);
  });
}

TarvoText TARVO_CALL CTe_Motorista(const char* xCPF, const char* xxNome) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(cte.infCTeNorm.rodo.moto, [&](auto& driver) {
      driver.CPF = HostText(xCPF);
      driver.xNome = HostText(xxNome);
    });
  });
}

TarvoText TARVO_CALL CTe_Veiculo(const char* xPlaca, const char* xRenavam, const char* xTipoCarroceria,
                                 const char* xTipoProprietario, const char* xTipoRodado, const char* xTipoVeiculo,
                                 const char* xUF, const char* xCInt, const char* xCnpjCpf, const char* xIE,
                                 const char* xRNTRC, const char* xTipoProprietarioProp, const char* xUFProp,
                                 const char* xxNome, int32_t xCapKG, int32_t xCapM3, int32_t xTara) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(cte.infCTeNorm.rodo.veic, [&](cte::TVeicCollectionItem& vehicle) {
      vehicle.placa = HostText(xPlaca);
      vehicle.RENAVAM = HostText(xRenavam);
      vehicle.tpCar = HostChoice(kTarvoTipoCarroceria, "xTipoCarroceria", HostText(xTipoCarroceria));
      vehicle.tpProp = HostChoice(kTarvoTipoProprietario, "xTipoProprietario", HostText(xTipoProprietario));
      vehicle.tpRod = HostChoice(kTarvoTpTipoRodado, "xTipoRodado", HostText(xTipoRodado));
      vehicle.tpVeic = HostChoice(kTarvoTipoVeiculo, "xTipoVeiculo", HostText(xTipoVeiculo));
      vehicle.UF = HostState("xUF", HostText(xUF));
      vehicle.cInt = HostText(xCInt);
      vehicle.Prop.CNPJCPF = HostText(xCnpjCpf);
      vehicle.Prop.IE = HostText(xIE);
      vehicle.Prop.RNTRC = HostText(xRNTRC);
      vehicle.Prop.tpProp =
          HostChoice(kTarvoTipoProprietarioVeiculo, "xTipoProprietarioProp", HostText(xTipoProprietarioProp));
      vehicle.Prop.UF = HostState("xUFProp", HostText(xUFProp));
      vehicle.Prop.xNome = HostText(xxNome);
      vehicle.capKG = xCapKG;
      vehicle.capM3 = xCapM3;
      vehicle.tara = xTara;
    });
  });
}

TarvoText TARVO_CALL CTe_infServico(const char* xDesc, double xqCarga) {
  return FillCTe([&](cte::TCTe& cte) {
    const Currency quantity = HostCurrency("xqCarga", xqCarga);
    cte.infCTeNorm.infServico.xDescServ = HostText(xDesc);
    cte.infCTeNorm.infServico.qCarga = quantity;
  });
}

TarvoText TARVO_CALL CTe_rodoOS(const char* xTAF, const char* xNroRegEstadual) {
  return FillCTe([&](cte::TCTe& cte) {
    cte.infCTeNorm.rodoOS.TAF = HostText(xTAF);
    cte.infCTeNorm.rodoOS.NroRegEstadual = HostText(xNroRegEstadual);
  });
}

TarvoText TARVO_CALL CTe_veicOS(const char* xPlaca, const char* xRenavam, const char* xUF) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string uf = HostState("xUF", HostText(xUF));
    cte::TVeicOS& vehicle = cte.infCTeNorm.rodoOS.veic;
    vehicle.placa = HostText(xPlaca);
    vehicle.RENAVAM = HostText(xRenavam);
    vehicle.UF = uf;
  });
}

TarvoText TARVO_CALL CTe_infFretamento(const char* xTpFretamento, const char* xdhViagem) {
  return FillCTe([&](cte::TCTe& cte) {
    cte::TinfFretamento& charter = cte.infCTeNorm.rodoOS.infFretamento;
    const auto kind = HostChoice(kTarvoTpInfFretamento, "xTpFretamento", HostText(xTpFretamento));
    const std::string trip = HostText(xdhViagem);
    const DateTime dhViagem = trip.empty() ? charter.dhViagem : HostDateTime("xdhViagem", trip);
    charter.tpFretamento = kind;
    charter.dhViagem = dhViagem;
  });
}

}  // extern "C"
