"""The dispatch table. A service is found by the last segment of the path, with or without ".asmx", in any case:
the authorities' servers match paths without regard to case, and their published addresses differ in it."""

from . import cte_documents, cte_events, cte_other, cte_status, mdfe_events, mdfe_queries, mdfe_reception, mdfe_status

MODULES = (cte_status, cte_documents, cte_events, cte_other, mdfe_status, mdfe_reception, mdfe_queries, mdfe_events)
SERVICES = {service.name.lower(): service for module in MODULES for service in module.SERVICES}
