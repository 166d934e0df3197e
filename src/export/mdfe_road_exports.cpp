// The MDF-e filling exports of the road modal: registration data, contracting parties, vehicles and drivers.
#include <string>

#include "export/boundary.h"
#include "export/converters.h"
#include "export/mdfe_state.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// The owner of a traction vehicle or of a trailer.
void FillOwner(mdfe::Tprop& prop, const char* xCNPJ, const char* xIE, const char* xRNTRC, const char* xtpProp,
               const char* xUF, const char* xNome) {
  // Both conversions come before the first assignment. If either throws, the owner keeps its
  // former data instead of mixing old and new fields.
  const auto kind = HostChoice(kTarvoTipoProprietarioVeiculo, "xtpProp", HostText(xtpProp));
  const std::string uf = HostState("xUF", HostText(xUF));
  prop.CNPJCPF = HostText(xCNPJ);
  prop.IE = HostText(xIE);
  prop.RNTRC = HostText(xRNTRC);
  prop.tpProp = kind;
  prop.UF = uf;
  prop.xNome = HostText(xNome);
}

// What a traction vehicle and a trailer share, but for the body type, which the two exports take in other places.
void FillVehicle(mdfe::Vehicle& vehicle, const char* xcInt, const char* xplaca, const char* xRENAVAM,
                 const char* xtpCar, const char* xUF, int32_t xtara, int32_t xcapKG, int32_t xcapM3) {
  // The same order as in FillOwner: the body type and the state are converted first, so a failure
  // in either leaves the vehicle as it was. MDFe_veicTracao relies on this.
  const auto body = HostChoice(kTarvoTipoCarroceria, "xtpCar", HostText(xtpCar));
  const std::string uf = HostState("xUF", HostText(xUF));
  vehicle.cInt = HostText(xcInt);
  vehicle.placa = HostText(xplaca);
  vehicle.RENAVAM = HostText(xRENAVAM);
  vehicle.tpCar = body;
  vehicle.UF = uf;
  vehicle.tara = xtara;
  vehicle.capKG = xcapKG;
  vehicle.capM3 = xcapM3;
}

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_rodo(const char* xRNTRC, const char* xCIOT) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // Layout 1.00 reads the number in rodo, layout 3.00 in infANTT.
    mdf.rodo.RNTRC = HostText(xRNTRC);
    // This is the single CIOT of rodo. The numbers given through MDFe_CIOT go to the infCIOT list
    // of infANTT, and neither export changes the other's data.
    mdf.rodo.CIOT = HostText(xCIOT);
    mdf.rodo.infANTT.RNTRC = HostText(xRNTRC);
  });
}

TarvoText TARVO_CALL MDFe_infContratante(const char* xCNPJ_CPF) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // One contracting party per call; parties from earlier calls stay in the list.
    AddFilled(mdf.rodo.infANTT.infContratante, [&](auto& item) { item.CNPJCPF = HostText(xCNPJ_CPF); });
  });
}

TarvoText TARVO_CALL MDFe_CIOT(const char* xCIOT, const char* xCNPJCPF) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.rodo.infANTT.infCIOT, [&](mdfe::TinfCIOTCollectionItem& item) {
      item.CIOT = HostText(xCIOT);
      item.CNPJCPF = HostText(xCNPJCPF);
    });
  });
}

TarvoText TARVO_CALL MDFe_veicTracao(const char* xcInt, const char* xplaca, const char* xRENAVAM, const char* xtpRod,
                                     const char* xtpCar, const char* xUF, int32_t xtara, int32_t xcapKG,
                                     int32_t xcapM3) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The wheel type is converted before FillVehicle and stored after it. A bad xtpRod therefore
    // stops the call before any field changes, and a bad xtpCar or xUF stops it before tpRod
    // changes.
    const auto wheels = HostChoice(kTarvoTpTipoRodado, "xtpRod", HostText(xtpRod));
    FillVehicle(mdf.rodo.veicTracao, xcInt, xplaca, xRENAVAM, xtpCar, xUF, xtara, xcapKG, xcapM3);
    mdf.rodo.veicTracao.tpRod = wheels;
  });
}

TarvoText TARVO_CALL MDFe_veicTracaoProp(const char* xCNPJ, const char* xIE, const char* xRNTRC, const char* xtpProp,
                                         const char* xUF, const char* xNome) {
  // The traction vehicle is a single member of rodo, so its owner can be given before or after
  // MDFe_veicTracao, which does not touch prop.
  return FillMDFe(
      [&](mdfe::TMDFe& mdf) { FillOwner(mdf.rodo.veicTracao.prop, xCNPJ, xIE, xRNTRC, xtpProp, xUF, xNome); });
}

TarvoText TARVO_CALL MDFe_condutor(const char* xxNome, const char* xCPF) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The drivers hang on the traction vehicle, yet a repeated MDFe_veicTracao keeps them, since
    // it assigns only the vehicle's own fields.
    AddFilled(mdf.rodo.veicTracao.condutor, [&](mdfe::TcondutorCollectionItem& item) {
      item.xNome = HostText(xxNome);
      item.CPF = HostText(xCPF);
    });
  });
}

TarvoText TARVO_CALL MDFe_veicReboque(const char* xcInt, const char* xplaca, const char* xRENAVAM, const char* xtpCar,
                                      const char* xUF, int32_t xtara, int32_t xcapKG, int32_t xcapM3) {
  return Guard([&] {
    // Unlike the other exports here, this one handles its failures itself, because it also shows
    // them to the user. CurrentMDFe is called inside the try, so a missing MDF-e is shown in the
    // same way as a bad field.
    try {
      mdfe::TMDFe& mdf = CurrentMDFe();
      AddFilled(mdf.rodo.veicReboque, [&](auto& trailer) {
        FillVehicle(trailer, xcInt, xplaca, xRENAVAM, xtpCar, xUF, xtara, xcapKG, xcapM3);
      });
    } catch (...) {
      const std::string message = FailureMessage(std::current_exception());
      // Only the box carries the prefix. The host receives the bare message as an ordinary result,
      // so Guard sees no exception, and "OK" is returned only when the trailer was added.
      ShowMessageBox()("Erro no reboque: " + message);
      return message;
    }
    return std::string("OK");
  });
}

TarvoText TARVO_CALL MDFe_reboqueProp(const char* xCNPJ, const char* xIE, const char* xRNTRC, const char* xtpProp,
                                      const char* xUF, const char* xNome) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The owner goes to the last trailer, so each MDFe_reboqueProp has to follow its own
    // MDFe_veicReboque: with trailers A and B both added first, two owner calls would both write
    // to B. LastItem is evaluated before FillOwner starts, so a missing trailer is reported ahead
    // of a bad xtpProp or xUF.
    FillOwner(LastItem(mdf.rodo.veicReboque, "Nenhum reboque informado: chame MDFe_veicReboque primeiro.").prop, xCNPJ,
              xIE, xRNTRC, xtpProp, xUF, xNome);
  });
}

}  // extern "C"
