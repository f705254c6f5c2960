// The box driver's annex mode: one mining concession or hydrocarbon block opened as its window
// opens it, lines applied to its model as typing would (anexos_mh.h), and at the end its boxes,
// dates, carry-forward choice, members and the declaration's stored rows printed. No logic of
// its own: every line calls one procedure of the model.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "anexos_mh.h"
#include "interprete.h"

namespace casillas {

// The command line after "anexo": mineria|hidrocarburos [--numero N] [--codigo C] [--rei]
// [--extra]. nullopt when it does not follow that form.
struct OpcionesAnexo {
  const anexos::DescriptorMH* d = nullptr;
  std::string numero = "0", codigo;
  bool rei = false, extra = false;
};
std::optional<OpcionesAnexo> LeeOpcionesAnexo(const std::vector<std::string_view>& args);

// The help of the annex mode.
std::string AyudaAnexo();

class InterpreteAnexo {
 public:
  InterpreteAnexo(anexos::AnexoMH& a, HostConsola& host) : a_(a), host_(host) {}
  // Applies one line; the reason when it is refused.
  std::optional<std::string> Aplica(std::string_view linea);

 private:
  anexos::AnexoMH& a_;
  HostConsola& host_;
};

// Every box, the dates, the choice, the title, the members and flags, then every stored row of
// the declaration in the annex's working table.
void ImprimeAnexo(anexos::AnexoMH& a, std::ostream& out);

}  // namespace casillas
