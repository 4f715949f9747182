<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opção desconhecida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>Uso: corvane [OPÇÃO]... [ARQUIVO]...
Imprime fotos (arquivos JPEG e bitmap do Windows) com um assistente passo a
passo. Os ARQUIVOS são adicionados à lista de fotos no início, na ordem dada.

  -h, --help     mostra esta ajuda e sai
  -v, --version  mostra a versão e sai
  --             fim das opções: os nomes depois dele são arquivos, mesmo que
                 comecem com um hífen
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Tente &apos;corvane --help&apos; para mais informações.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Equipe Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Colaboradores</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 pixels</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 pixels por polegada</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 pol. = cerca de %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Índice da lista fora dos limites (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Não é possível abrir o arquivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>É %1, não um arquivo</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>um pipe nomeado</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>um soquete</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>um dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>um arquivo especial</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>A imagem bitmap não é válida</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Erro de JPEG nº %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>O arquivo JPEG tem varreduras demais (mais de %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Memória insuficiente para um bitmap de %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Formato de pixel inválido: %1 bits por pixel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Índice de lista de imagens inválido</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Nenhuma impressora padrão está selecionada no momento</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Operação não suportada na impressora selecionada</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>A impressora selecionada não é válida</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impressão em andamento</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Índice de impressora fora do intervalo</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Não é possível criar o arquivo de spool do trabalho: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Não é possível gravar o arquivo de spool do trabalho: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>o arquivo ficou incompleto</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>&amp;Primeira página</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Ú&amp;ltima página</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Voltar</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avançar &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Concluir</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Propriedades da impressora</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Tamanho:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Esquerda:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Superior:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Direita:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Inferior:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientação</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Retrato</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Paisagem</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Opções da impressora</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>P&amp;ropriedades...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Cópias:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configurar impressão</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Resolver conflitos</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Tamanho personalizado</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largura:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Altura:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>Em conflito com outras configurações</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>A impressora não pode usar estas configurações juntas: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unidade:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Arquivo %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nome do arquivo:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Arquivos do tipo:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Créditos:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Contatos:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Escrever um e-mail para os criadores</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Abrir o site dos criadores</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Se você gostou deste freeware, faça uma pequena doação ao autor...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Abrir a página de doação</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>Deseja sair?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Foto a imprimir,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Bem-vindo ao Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Agora você poderá dominar a impressão das suas fotos.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Clique no botão &quot;Avançar&quot;...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Abra uma ou mais imagens</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Abra uma ou mais imagens para imprimir...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Adicionar...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Remover selecionada</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Progresso da adição de fotos</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Fotos a imprimir</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Nome do arquivo, tamanho em pixels e opções de cada foto</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Visualização da foto, nenhuma foto selecionada</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Duplicar esta foto...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Duplicar uma foto</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Aqui você pode duplicar uma foto</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Número de fotos (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Número de fotos (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Margem entre fotos (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Margem entre fotos (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>em pixels</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Visualização da folha de cópias, vazia</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Tipo de impressão</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Selecione como deseja imprimir a imagem</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Imagem:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Tipo de impressão:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Tam. máx. (centralizado)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Esticar na página</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Imprimirá a foto com o tamanho máximo na página, sem esticá-la. É a opção mais usada.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Imprimirá a foto esticada sobre toda a página. Cuidado com a propriedade Retrato\Paisagem...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Permitirá escolher as dimensões EXATAS da foto. É a melhor opção se você conhece bem o tamanho da sua imagem.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Opções de impressão</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Selecione as opções finais de impressão.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Opções da impressora </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Informações do papel </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Dados da imagem</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Nome da impressora:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Nome da impressora</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Orientação:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Retrato</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paisagem</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Outros:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Centralizar</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Tamanho personalizado</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pol.</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Unidade da largura</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Unidade da altura</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Nota: você também pode definir estas opções na caixa de diálogo de configuração da impressora...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Dimensões da página:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Configurar...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Foto a imprimir, nenhuma ainda</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Doar...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Bitmaps e JPEGs</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Ilustração de %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Visualização de</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Desfazer duplicação</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Foto a duplicar,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Folha de cópias de</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 cópias, separadas por %3 e %4 pixels</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Duplicada</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Deseja imprimir a imagem com estas configurações?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Larg.:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Largura:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Adicionando fotos: %1 de %2</translation>
    </message>
</context>
</TS>
