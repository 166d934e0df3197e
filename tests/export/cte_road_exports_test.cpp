#include <gtest/gtest.h>

#include "export/export_fixture.h"

namespace tarvo::exports {
namespace {

using CTeRoadTest = CTeExportsTest;

TEST_F(CTeRoadTest, RoadModalDriversAndVehicles) {
  const cte::TRodo& road = Model().infCTeNorm.rodo;
  ASSERT_EQ(Text(CTe_Rodo("RNTRC1", "", "", "CIOT4")), "OK");
  EXPECT_EQ(road.RNTRC, "RNTRC1");
  EXPECT_EQ(road.CIOT, "CIOT4");
  EXPECT_EQ(road.lota, cte::ltSim) << "an empty text is the first";
  EXPECT_EQ(road.dPrev, DateTime());
  ASSERT_EQ(Text(CTe_Rodo("R", "09/10/2025", "ltNao", "")), "OK");
  EXPECT_EQ(road.lota, cte::ltNao);
  EXPECT_EQ(road.dPrev, DateTime::Encode(2025, 10, 9));

  CTe_ValePedagio();
  ASSERT_EQ(Text(CTe_ValePedagio()), "OK");
  ASSERT_EQ(road.lacRodo.Count(), 2);
  ASSERT_EQ(road.valePed.Count(), 2);
  for (const auto& voucher : road.valePed) {
    EXPECT_EQ(voucher.CNPJForn.size(), 14u);
    EXPECT_EQ(voucher.CNPJPg, voucher.CNPJForn);
    EXPECT_EQ(voucher.nCompra, "0000002");
    EXPECT_EQ(voucher.vValePed.ToScaled(), 150000);
  }
  EXPECT_EQ(road.lacRodo.Items(1).nLacre, "001");

  ASSERT_EQ(Text(CTe_Motorista("CPF1", "NOME2")), "OK");
  EXPECT_EQ(road.moto.Items(0).CPF, "CPF1");
  EXPECT_EQ(road.moto.Items(0).xNome, "NOME2");

  ASSERT_EQ(Text(CTe_Veiculo("PLACA1", "RENAVAM2", "tcSider", "tpTerceiro", "trToco", "tvReboque", "RO", "CINT8",
                             "CNPJ9", "IE10", "RNTRC11", "tpOutros", "SC", "NOME14", 15, 16, 17)),
            "OK");
  const cte::TVeicCollectionItem& vehicle = road.veic.Items(0);
  EXPECT_EQ(vehicle.placa, "PLACA1");
  EXPECT_EQ(vehicle.RENAVAM, "RENAVAM2");
  EXPECT_EQ(vehicle.tpCar, tcSider);
  EXPECT_EQ(vehicle.tpProp, cte::tpTerceiro);
  EXPECT_EQ(vehicle.tpRod, trToco);
  EXPECT_EQ(vehicle.tpVeic, cte::tvReboque);
  EXPECT_EQ(vehicle.UF, "RO");
  EXPECT_EQ(vehicle.cInt, "CINT8");
  EXPECT_EQ(vehicle.Prop.CNPJCPF, "CNPJ9");
  EXPECT_EQ(vehicle.Prop.IE, "IE10");
  EXPECT_EQ(vehicle.Prop.RNTRC, "RNTRC11");
  EXPECT_EQ(vehicle.Prop.tpProp, tpOutros);
  EXPECT_EQ(vehicle.Prop.UF, "SC");
  EXPECT_EQ(vehicle.Prop.xNome, "NOME14");
  EXPECT_EQ(vehicle.capKG, 15);
  EXPECT_EQ(vehicle.capM3, 16);
  EXPECT_EQ(vehicle.tara, 17);

  ASSERT_EQ(Text(CTe_Veiculo("", "", "", "", "", "", "", "", "", "", "", "", "", "", 0, 0, 0)), "OK");
  const cte::TVeicCollectionItem& fallback = road.veic.Items(1);
  EXPECT_EQ(fallback.tpCar, tcNaoAplicavel);
  EXPECT_EQ(fallback.tpProp, cte::tpProprio);
  EXPECT_EQ(fallback.tpRod, trNaoAplicavel);
  EXPECT_EQ(fallback.tpVeic, cte::tvTracao);
  EXPECT_EQ(fallback.Prop.tpProp, tpTACAgregado);
}

TEST_F(CTeRoadTest, ServiceGroupsOfACTeOS) {
  ASSERT_EQ(Text(CTe_infServico("FRETAMENTO", 2.5)), "OK");
  EXPECT_EQ(Model().infCTeNorm.infServico.xDescServ, "FRETAMENTO");
  EXPECT_EQ(Model().infCTeNorm.infServico.qCarga.ToScaled(), 25000);
  ASSERT_EQ(Text(CTe_rodoOS("TAF1", "REG2")), "OK");
  const cte::TRodoOS& road = Model().infCTeNorm.rodoOS;
  EXPECT_EQ(road.TAF, "TAF1");
  EXPECT_EQ(road.NroRegEstadual, "REG2");
  ASSERT_EQ(Text(CTe_veicOS("PLACA1", "RENAVAM2", "TO")), "OK");
  EXPECT_EQ(road.veic.placa, "PLACA1");
  EXPECT_EQ(road.veic.RENAVAM, "RENAVAM2");
  EXPECT_EQ(road.veic.UF, "TO");
  ASSERT_EQ(Text(CTe_infFretamento("tpContinuo", "")), "OK");
  EXPECT_EQ(road.infFretamento.tpFretamento, cte::tpContinuo);
  EXPECT_EQ(road.infFretamento.dhViagem, DateTime());
  ASSERT_EQ(Text(CTe_infFretamento("tfEventual", "01/12/2025 08:30:00")), "OK");
  EXPECT_EQ(road.infFretamento.dhViagem, DateTime::Encode(2025, 12, 1, 8, 30));
}

}  // namespace
}  // namespace tarvo::exports
