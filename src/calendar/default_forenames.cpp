#include "calendar/default_forenames.h"

namespace brov::calendar {

// UTF-8 literals; the days a month lacks stay empty.
constinit const DefaultForenamesTable default_forenames = {{
    // January
    {{
        "Mieczysława", "Makarego", "Genowefy", "Anieli", "Edwarda", "Trzech Króli",
        "Lucjana", "Seweryna", "Antoniego", "Danuty", "Honoraty", "Czesławy",
        "Weroniki", "Feliksa", "Arnolda", "Włodzimierza", "Mariana", "Małgorzaty",
        "Mariusza", "Sebastiana", "Agnieszki", "Dominiki", "Marii", "Felicji",
        "Miłosza", "Pauliny", "Przybysława", "Tomasza", "Zdzisława", "Martyny",
        "Ludwiki",
    }},
    // February
    {{
        "Ignacego", "Marii", "Błażeja", "Weroniki", "Agaty", "Doroty",
        "Ryszarda", "Jana", "Cyryla", "Jacka", "Marii", "Modesta",
        "Grzegorza", "Walentego", "Faustyny", "Julianny", "Donata", "Konstancji",
        "Arnolda", "Leona", "Feliksa", "Marty", "Damiana", "Macieja",
        "Cezarego", "Mirosława", "Gabriela", "Romana", "Wiktora",
    }},
    // March
    {{
        "Antoniny", "Heleny", "Maryny", "Kazimierza", "Oliwii", "Róży",
        "Tomasza", "Dzień Kobiet", "Franciszki", "Cypriana", "Konstantego", "Grzegorza",
        "Bożeny", "Leona", "Ludwiki", "Izabeli", "Zbigniewa", "Edwarda",
        "Józefa", "Klaudii", "Benedykta", "Bogusława", "Pelagii", "Gabriela",
        "Marioli", "Teodora", "Lidii", "Anieli", "Eustachego", "Amelii",
        "Balbiny",
    }},
    // April
    {{
        "Grażyny", "Franciszka", "Ryszarda", "Wacława", "Ireny", "Celestyna",
        "Donata", "Dionizego", "Marcelego", "Makarego", "Filipa", "Juliusza",
        "Hermenegildy", "Justyny", "Bazylego", "Benedykta", "Roberta", "Apoloniusza",
        "Leona", "Agnieszki", "Konrada", "Łukasza", "Jerzego", "Aleksandra",
        "Marka", "Marzeny", "Teofila", "Walerii", "Roberta", "Mariana",
    }},
    // May
    {{
        "Józefa", "Zygmunta", "Marii", "Moniki", "Waldemara", "Judyty",
        "Ludomiry", "Stanisława", "Grzegorza", "Izydora", "Franciszka", "Pankracego",
        "Serwacego", "Bonifacego", "Zofii", "Andrzeja", "Weroniki", "Aleksandry",
        "Piotra", "Bernarda", "Wiktora", "Wiesławy", "Iwony", "Zuzanny",
        "Urbana", "Filipa", "Juliana", "Augustyna", "Magdaleny", "Ferdynanda",
        "Anieli",
    }},
    // June
    {{
        "Jakuba", "Marii", "Leszka", "Karola", "Bonifacego", "Pauliny",
        "Roberta", "Seweryna", "Pelagii", "Małgorzaty", "Barnaby", "Jana",
        "Antoniego", "Elizy", "Jolanty", "Aliny", "Laury", "Elżbiety",
        "Gerwazego", "Bogny", "Alicji", "Tomasza", "Wandy", "Jana",
        "Łucji", "Jana", "Władysława", "Ireneusza", "Piotra i Pawła", "Emilii",
    }},
    // July
    {{
        "Haliny", "Urbana", "Jacka", "Teodora", "Karoliny", "Dominiki",
        "Cyryla", "Elżbiety", "Zenona", "Filipa", "Olgi", "Jana",
        "Ernesta", "Marcelego", "Włodzimierza", "Benedykta", "Bogdana", "Kamila",
        "Wincentego", "Czesława", "Daniela", "Magdaleny", "Bogny", "Kingi",
        "Krzysztofa", "Anny", "Natalii", "Wiktora", "Marty", "Julity",
        "Ignacego",
    }},
    // August
    {{
        "Justyny", "Gustawa", "Lidii", "Dominika", "Marii", "Jakuba",
        "Doroty", "Emiliana", "Romualda", "Wawrzyńca", "Zuzanny", "Klary",
        "Hipolita", "Alfreda", "Marii", "Joachima", "Jacka", "Ilony",
        "Bolesława", "Bernarda", "Franciszka", "Cezarego", "Filipa", "Bartłomieja",
        "Ludwika", "Zefiryny", "Cezarego", "Patrycji", "Sabiny", "Róży",
        "Rajmunda",
    }},
    // September
    {{
        "Bronisławy", "Stefana", "Izabeli", "Rozalii", "Wawrzyńca", "Beaty",
        "Reginy", "Marii", "Sergiusza", "Łukasza", "Jacka", "Gwidona",
        "Eugenii", "Bernarda", "Nikodema", "Edyty", "Roberta", "Ireny",
        "Konstancji", "Eustachego", "Mateusza", "Tomasza", "Bogusława", "Gerarda",
        "Aureli", "Cypriana", "Damiana", "Wacława", "Michała", "Honoriusza",
    }},
    // October
    {{
        "Danuty", "Teofila", "Teresy", "Rozalii", "Apolinarego", "Artura",
        "Marii", "Brygidy", "Ludwika", "Franciszka", "Aldony", "Maksymiliana",
        "Edwarda", "Bernarda", "Jadwigi", "Florentyny", "Lucyny", "Łukasza",
        "Ziemowita", "Ireny", "Urszuli", "Filipa", "Marleny", "Marcina",
        "Kryspina", "Lucjana", "Sabiny", "Tadeusza", "Wioletty", "Zenobii",
        "Augusta",
    }},
    // November
    {{
        "Konrada", "Bohdana", "Huberta", "Karola", "Elżbiety", "Feliksa",
        "Antoniego", "Seweryna", "Teodora", "Lubomira", "Marcina", "Renaty",
        "Stanisława", "Emila", "Alberta", "Edmunda", "Salomei", "Romana",
        "Elżbiety", "Anatola", "Janusza", "Cecylii", "Klemensa", "Flory",
        "Katarzyny", "Konrada", "Waleriana", "Zdzisława", "Błażeja", "Andrzeja",
    }},
    // December
    {{
        "Natalii", "Balbiny", "Franciszka", "Barbary", "Sabiny", "Mikołaja",
        "Ambrożego", "Marii", "Leokadii", "Julii", "Damazego", "Ady",
        "Łucji", "Alfreda", "Celiny", "Albiny", "Łazarza", "Bogusława",
        "Dariusza", "Bogumiły", "Tomasza", "Honoraty", "Sławomira", "Adama i Ewy",
        "Anety", "Szczepana", "Jana", "Antoniego", "Dominika", "Sabiny",
        "Sylwestra",
    }},
}};

} // namespace brov::calendar
